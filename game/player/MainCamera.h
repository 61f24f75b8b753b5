#pragma once
// The level's camera: follows the hero with smoothing inside the "Limit Map" walls, shakes,
// holds still at a point and zooms.
#include "engine/runtime/Component.h"

namespace wg {

class MainCamera : public wg::Component {
  WG_COMPONENT(MainCamera)
 public:
  wg::SequenceHandle _ShakeAnimation;
  wg::SequenceHandle _WaitStopShake;
  wg::Handle<wg::GameObject> player;
  wg::Handle<wg::GameObject> textLevel;
  wg::Vec2 MovePos{0, 0};
  wg::Vec2 velocity{0, 0};
  wg::Vec3 CameraPosition{0, 0, -10};
  float horzExtent = 0;
  float SmoothTimeX = 0.1f;
  float SmoothTimeY = 0.2f;
  float DefSmoothTimeX = 0;
  float DefSmoothTimeY = 0;
  float TimeDestroy = 0.3f;
  float Shake = 0.05f;
  float Right = 0;
  float Left = 0;
  float Top = 0;
  float Bottom = 0;
  float FixPositonY = 0;
  bool LeftCamera = false;
  bool MoveCamera = false;
  bool IsShake = false;
  bool ShakeRuning = false;
  bool IsLockCamera = false;
  bool IsStartShake = true;

  // The MainCamera on the scene's main camera, if any.
  static MainCamera* OnMainCamera();

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void Start() override;
  void FixedUpdate() override;

  void ShakeCamera(float shake, float timeDestroy, bool overwrite);
  void EndShakeAnimation();
  void StopShake();
  void SetSizeCamera(float NewSize);
  void LockCameraPoint(wg::Vec2 pos);
  void LockCameraPoint();
  void UnlockCameraPoint();
  void UsedSmooth(bool Set);

 private:
  wg::Sequence WaitStopShake(float Time);
  wg::Sequence ShakeAnimation();
  void ReadLimits(float size);
  float OrthographicSize() const;
  float HeroSpriteWidth() const;
  void Place(float x, float y);
};

}  // namespace wg
