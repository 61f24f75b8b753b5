#include "game/GameSetup.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetPaths.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/runtime/Log.h"
#include "engine/services/Deployment.h"
#include "game/ads/AdManager.h"
#include "game/core/ServerConfig.h"
#include "game/enemies/EnemyKinds.h"
#include "game/menus/Controls.h"
#include "game/level/LevelScene.h"
#include "game/player/HeroPreloads.h"

namespace wg {

namespace {

// Advert units and the more-games page come from the deployment settings, never from code.
void SetUpDeployment() {
  if (auto path = wg::AssetPaths::Resolve("deployment.json")) wg::Deployment::Load(*path);
  const wg::Deployment& d = wg::Deployment::Current();
  AdManager::bannerViewID = d.adverts.bannerViewID;
  AdManager::interstitialAdID = d.adverts.interstitialAdID;
  AdManager::rewardedAdID = d.adverts.rewardedAdID;
  ServerConfig::More = d.moreGamesUrl;
}

// Read now, so a mistake in the game's own data shows before a level needs it.
template <class T>
bool Readable(T (*load)()) {
  try {
    load();
    return true;
  } catch (const wg::AssetError& e) {
    wg::LogError(e.what());
    return false;
  }
}

}  // namespace

bool SetUpGame() {
  bool ok = wg::PhysicsSettings::Load();
  ok = Readable(EnemyKinds::Load) && ok;
  ok = Readable(HeroPreloads::Load) && ok;
  RegisterLevelScenes();
  SetUpDeployment();
  Controls::LoadSaved();
  return ok;
}

}  // namespace wg
