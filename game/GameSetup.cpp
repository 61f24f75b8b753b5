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

// Read now, so a mistake in the enemy kinds shows before a level needs them.
bool CheckEnemyKinds() {
  try {
    EnemyKinds::Load();
    return true;
  } catch (const wg::AssetError& e) {
    wg::LogError(e.what());
    return false;
  }
}

}  // namespace

bool SetUpGame() {
  bool ok = wg::PhysicsSettings::Load();
  ok = CheckEnemyKinds() && ok;
  RegisterLevelScenes();
  SetUpDeployment();
  Controls::LoadSaved();
  return ok;
}
