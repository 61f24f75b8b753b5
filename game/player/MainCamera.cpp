/*
 * Moves the camera once per physics step: it follows the hero or holds MovePos, then adds the
 * shake or clamps to the limits. Start has to run first, as it finds the hero and derives the
 * limits and smoothing times used later. ShakeCamera and the lock methods set flags that the next
 * step reads; FixedUpdate then starts the shake's timer, and ShakeAnimation lowers the flags at
 * its end.
 */
#include "game/player/MainCamera.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Scene.h"

namespace wg {

using wg::Vec2;

WG_REGISTER_COMPONENT(MainCamera);

namespace {
constexpr float kScreenAspect = 1280.0f / 720.0f;
constexpr float kNormalSize = 5;
constexpr float kUntilStopped = 99;

float ClampTo(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
}  // namespace

MainCamera* MainCamera::OnMainCamera() {
  wg::Camera* cam = wg::Camera::Main();
  return cam ? cam->GetComponent<MainCamera>() : nullptr;
}

void MainCamera::Fields(wg::FieldList& f) {
  f("SmoothTimeX", SmoothTimeX);
  f("SmoothTimeY", SmoothTimeY);
  f("LeftCamera", LeftCamera);
  f("TimeDestroy", TimeDestroy);
  f("Shake", Shake);
  f("MovePos", MovePos);
  f("Right", Right);
  f("Left", Left);
  f("Top", Top);
  f("Bottom", Bottom);
  f("FixPositonY", FixPositonY);
  f("MoveCamera", MoveCamera);
  f("IsShake", IsShake);
  f("ShakeRuning", ShakeRuning);
  f("IsLockCamera", IsLockCamera);
  f("IsStartShake", IsStartShake);
}

void MainCamera::Operations(wg::OperationTable& t) {
  t("EndShakeAnimation", [this] { EndShakeAnimation(); });
  t("StopShake", [this] { StopShake(); });
  t("SetSizeCamera", [this](float s) { SetSizeCamera(s); });
  t("UnlockCameraPoint", [this] { UnlockCameraPoint(); });
}

float MainCamera::OrthographicSize() const {
  auto* cam = GetComponent<wg::Camera>();
  return cam ? cam->orthographicSize : kNormalSize;
}

void MainCamera::ReadLimits(float s) {
  wg::GameObject* limit = scene()->Find("Limit Map");
  if (!limit) return;
  auto wall = [&](const char* name, Vec2& p, Vec2& w) {
    wg::GameObject* g = limit->Find(name);
    auto* box = g ? g->GetComponent<wg::BoxCollider2D>() : nullptr;
    if (!g || !box) return false;
    p = g->transform().Position();
    w = box->size();
    return true;
  };
  Vec2 p, w;
  // Right is the smallest x the camera may take and comes from the left wall; Left is the largest.
  // At size 5 horzExtent is 8.89, so a left wall at -20 that is 2 wide gives -20 + 8.89 + 1 =
  // -10.11, and the view ends at -19, the wall's inner edge.
  if (wall("Left", p, w)) Right = p.x + horzExtent + w.x * 0.5f;
  if (wall("Right", p, w)) Left = p.x - horzExtent - w.x * 0.5f;
  if (wall("Top", p, w)) Top = p.y - s - w.y * 0.5f;
  if (wall("Bottom", p, w)) Bottom = s + p.y + w.y * 0.5f;
}

void MainCamera::Start() {
  DefSmoothTimeX = SmoothTimeX;
  DefSmoothTimeY = SmoothTimeY;
  if (wg::GameObject* hero = scene()->FindWithTag("Player")) {
    player = hero;
    textLevel = hero->Find("Level/Text");
  }
  float s = OrthographicSize();
  horzExtent = s * kScreenAspect;
  ReadLimits(s);
  FixPositonY = 2;
}

// The body sprite ("Sprites"), not the first sprite below the hero: that is the aura,
// twice as wide and shown only while charging.
float MainCamera::HeroSpriteWidth() const {
  wg::GameObject* body = player ? player->Find("Sprites") : nullptr;
  wg::SpriteRenderer* sr = body ? body->GetComponent<wg::SpriteRenderer>() : nullptr;
  return sr ? sr->Bounds().Width() : 0.0f;
}

void MainCamera::Place(float x, float y) {
  transform().localPosition = {x, y};
  transform().localZ = -10;
}

void MainCamera::FixedUpdate() {
  const float dt = wg::Time::kFixedStep;
  Vec2 cam = transform().Position();
  if (MoveCamera) {
    Place(MovePos.x, MovePos.y);
  } else if (player) {
    Vec2 hero = player->transform().Position();
    // LeftCamera aims ahead of the hero: with horzExtent 8.89 and a sprite 1 wide the target lies
    // 7.89 to the right, which leaves the hero 1 unit from the left edge.
    float targetX = hero.x + (LeftCamera ? horzExtent - HeroSpriteWidth() : 0.0f);
    float x = wg::SmoothDamp(cam.x, targetX, velocity.x, SmoothTimeX, dt);
    float y = IsShake ? cam.y : wg::SmoothDamp(cam.y, hero.y + FixPositonY, velocity.y, SmoothTimeY, dt);
    Place(x, y);
  }
  cam = transform().Position();
  if (IsShake && !MoveCamera && player) {
    float heroY = player->transform().Position().y;
    // The camera's own y still holds the last step's shake offset, so the base height is taken
    // from the hero and the offsets do not add up.
    CameraPosition = {ClampTo(cam.x, Right, Left), ClampTo(heroY + FixPositonY, Bottom, Top), -10};
  } else {
    CameraPosition = {cam.x, cam.y, -10};
  }
  if (IsShake) {
    // A newly started shake cancels the older timer and fade first. A TimeDestroy of 99 starts no
    // timer, so that shake lasts until StopShake or EndShakeAnimation.
    if (!ShakeRuning) {
      StopSequence(_ShakeAnimation);
      StopSequence(_WaitStopShake);
      ShakeRuning = true;
      if (TimeDestroy != kUntilStopped) _WaitStopShake = StartSequence(WaitStopShake(TimeDestroy));
    }
    wg::Vec3 o = wg::Random::InsideUnitSphere();
    Place(CameraPosition.x, CameraPosition.y - o.y * Shake);
  } else if (!IsLockCamera) {
    // A point locked with a position skips this clamp and may lie outside the limits; the
    // argument-less lock leaves IsLockCamera alone.
    Place(ClampTo(cam.x, Right, Left), ClampTo(cam.y, Bottom, Top));
  }
}

void MainCamera::ShakeCamera(float shake, float timeDestroy, bool overwrite) {
  IsStartShake = true;
  TimeDestroy = timeDestroy;
  Shake = shake;
  // Overwriting clears ShakeRuning so that FixedUpdate restarts the timer; otherwise the new
  // strength applies while the running timer goes on.
  if (ShakeRuning) ShakeRuning = !overwrite;
  IsShake = true;
}

void MainCamera::EndShakeAnimation() { _ShakeAnimation = StartSequence(ShakeAnimation()); }

void MainCamera::StopShake() {
  IsStartShake = false;
  IsShake = false;
  ShakeRuning = false;
}

void MainCamera::SetSizeCamera(float NewSize) {
  if (textLevel) textLevel->SetActive(NewSize == kNormalSize);
  if (auto* cam = GetComponent<wg::Camera>()) cam->orthographicSize = NewSize;
}

void MainCamera::LockCameraPoint(Vec2 pos) {
  MovePos = pos;
  MoveCamera = true;
  IsLockCamera = true;
}

void MainCamera::LockCameraPoint() {
  MovePos = transform().Position();
  MoveCamera = true;
}

void MainCamera::UnlockCameraPoint() {
  MoveCamera = false;
  IsLockCamera = false;
}

void MainCamera::UsedSmooth(bool Set) {
  SmoothTimeX = Set ? DefSmoothTimeX : 0;
  SmoothTimeY = Set ? DefSmoothTimeY : 0;
}

wg::Sequence MainCamera::WaitStopShake(float Time) {
  co_await wg::Wait(Time);
  _ShakeAnimation = StartSequence(ShakeAnimation());
}

wg::Sequence MainCamera::ShakeAnimation() {
  const float a = Shake;
  const float step = a / 30.0f;
  int i = 29;
  for (;;) {
    // ShakeCamera leaves IsStartShake set, so after such a shake the first pass restores Shake and
    // drops the flags with no fade.
    if (IsStartShake) {
      Shake = a;
      IsStartShake = IsShake = ShakeRuning = false;
      co_return;
    }
    co_await wg::Wait(0.01f);
    // With the flag clear, the strength falls in 30 steps: from 0.3 each step is 0.01, so it goes
    // to 0.29 first and reaches 0 when i is 0, and then the flags drop.
    Shake = step * static_cast<float>(i);
    if (--i < 0) {
      IsStartShake = IsShake = ShakeRuning = false;
      co_return;
    }
  }
}

}  // namespace wg
