/*
 * Turns the buttons of the lose screen into an advert, a reload or an exit. OnContinueGame merely
 * asks for the advert and leaves the screen up; the revival comes through OnRevivalPlayer, for
 * which this object registers itself in ads->lose.
 */
#include "game/screens/Lose.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "game/ads/Ads.h"
#include "game/menus/Alert.h"
#include "game/player/HealthManager.h"
#include "game/screens/Information.h"
#include "game/screens/SceneFlow.h"

namespace wg {

WG_REGISTER_COMPONENT(Lose);

void Lose::Fields(wg::FieldList& f) {
  f("ads", ads);
  f("hm", hm);
}

void Lose::Operations(wg::OperationTable& t) {
  t("OnContinueGame", [this] { OnContinueGame(); });
  t("OnRevivalPlayer", [this] { OnRevivalPlayer(); });
  t("OnResumeGame", [this] { OnResumeGame(); });
  t("OnExitGame", [this] { OnExitGame(); });
}

void Lose::FindCollaborators() {
  // The button methods for the advert and the revival call this too, so they work even before
  // Start; the flag keeps the search to one run.
  if (found_) return;
  found_ = true;
  wg::GameObject* hero = scene() ? scene()->FindWithTag("Player") : nullptr;
  hm = wg::Handle<HealthManager>(hero ? hero->GetComponent<HealthManager>() : nullptr);
  ads = wg::Handle<Ads>(Ads::OfMainCamera());
  // The advert handler revives through this screen.
  if (ads) ads->lose = wg::Handle<wg::Component>(this);
}

void Lose::Start() { FindCollaborators(); }

void Lose::OnContinueGame() {
  FindCollaborators();
  if (Alert* alert = Alert::Current()) alert->ClearAlert();
  if (ads) ads->ShowRewardedAd();
}

void Lose::OnRevivalPlayer() {
  FindCollaborators();
  if (hm) hm->PlusHeart();
  wg::GameObject* go = gameObject();
  // Hidden for the rest of this level: one advert revival per load.
  for (const char* child : {"Continue", "Lamp1"})
    if (wg::GameObject* g = go->Find(child)) g->SetActive(false);
  wg::GameObject* parent = go->Parent();
  // Information plays the closing motion and brings the touch controls back; without it the screen
  // is just switched off.
  if (auto* info = parent ? parent->GetComponentInParent<Information>() : nullptr) info->ShowLoseMenu(false);
  else go->SetActive(false);
}

void Lose::OnResumeGame() { SceneFlow::ReloadActiveScene(); }

void Lose::OnExitGame() { SceneFlow::QuitGame(); }

}  // namespace wg
