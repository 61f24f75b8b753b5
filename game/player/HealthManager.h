#pragma once
// The hero's health, hearts and revival. The movement controller reads its hit and death
// flags; damage and revival arrive with the combat work.
#include "engine/runtime/Component.h"

class HealthManager : public wg::Component {
  WG_COMPONENT(HealthManager)
 public:
  float TotalHealth = 1000;
  int TotalHeart = 3;
  int RandomBreakDefent = 5;
  bool IsDead = false;
  bool IsHit = false;
  bool OnLockHealth = false;

  void Fields(wg::FieldList& f) override;
};
