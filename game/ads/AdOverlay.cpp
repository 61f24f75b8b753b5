/*
 * Draws what the advert service reports: the banner, and a card with a countdown and close button
 * while a full-screen advert shows. Awake looks up the child objects, Update copies the service's
 * state into them each frame, and CloseAd passes the button press back. Timings come from
 * DesktopAdService alone, so with another service the countdown stays blank and the close button
 * stays available.
 */
#include "game/ads/AdOverlay.h"

#include <cmath>

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/services/DesktopAdService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/menus/MenuUi.h"

namespace wg {

WG_REGISTER_COMPONENT(AdOverlay);

namespace {

// Rounds up, so 4.2 reads "5" and 0.3 still reads "1": no zero shows while time is left.
std::string Seconds(float s) { return std::to_string(static_cast<int>(std::ceil(s))); }

}  // namespace

// The lambda holds `this`, so it may be called only while the component lives.
void AdOverlay::Operations(wg::OperationTable& t) { t("CloseAd", [this] { CloseAd(); }); }

void AdOverlay::Awake() {
  wg::GameObject* go = gameObject();
  Banner = go->Find("Banner");
  Full = go->Find("Full");
  Close = go->Find("Full/Card/Close");
  Kind = menu::ChildComponent<wg::Text>(go, "Full/Card/Kind");
  Countdown = menu::ChildComponent<wg::Text>(go, "Full/Card/Countdown");
}

void AdOverlay::Update() {
  // A scene load forgets the canvases it had; this one outlives the scenes.
  if (wg::Canvas* c = GetComponent<wg::Canvas>(); c && scene()) scene()->System<wg::UISystem>().AddCanvas(c);
  wg::AdService& svc = wg::AdService::Current();
  // Set before the early return, since the banner shows without a full-screen advert too.
  if (Banner) Banner->SetActive(svc.BannerVisible());
  auto ad = svc.Showing();
  if (Full) Full->SetActive(ad != nullptr);
  if (!ad) return;
  const auto* desk = dynamic_cast<const wg::DesktopAdService*>(&svc);
  const bool rewarded = ad->Kind() == wg::AdKind::Rewarded;
  if (wg::Text* k = Kind.Get()) k->text = rewarded ? "Rewarded advertisement" : "Advertisement";
  if (wg::Text* c = Countdown.Get()) {
    if (!desk) c->text.clear();
    else if (rewarded) c->text = desk->RewardIn() > 0 ? "Reward in " + Seconds(desk->RewardIn()) + " s" : "Reward earned!";
    else c->text = desk->CanClose() ? "" : "Close in " + Seconds(desk->CloseIn()) + " s";
  }
  if (Close) Close->SetActive(!desk || desk->CanClose());
}

void AdOverlay::CloseAd() {
  wg::AdService& svc = wg::AdService::Current();
  if (auto* desk = dynamic_cast<wg::DesktopAdService*>(&svc)) desk->PressClose();
  else svc.Close();
}

}  // namespace wg
