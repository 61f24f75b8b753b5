#include "game/GameSetup.h"

#include "engine/assets/AssetPaths.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/services/Deployment.h"
#include "game/ads/AdManager.h"
#include "game/core/ServerConfig.h"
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

}  // namespace

bool SetUpGame() {
  bool ok = wg::PhysicsSettings::Load();
  RegisterLevelScenes();
  SetUpDeployment();
  Controls::LoadSaved();
  return ok;
}
