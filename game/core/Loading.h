#pragma once
// The loading screen of a menu or level scene: silences the audio, offers an interstitial
// when a level is left, then shows the percentage and the bar while the target scene
// loads. Every scene change after the boot goes through Loading::Instance.
//
// Its object stays active; its direct children ("Text", "Bg" with the bar "Load") are
// hidden until a load starts.
#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/ContextHandle.h"

namespace wg {

class Loading : public wg::Component {
  WG_COMPONENT(Loading)
 public:
  // The loading screen of the current scene; empty once its scene is gone.
  static constexpr wg::ContextHandle<Loading> Instance{};

  // However fast a scene loads, the screen stays this long, so it reads as a loading screen
  // and not as a flicker.
  static constexpr float kMinShown = 0.25f;

  std::string TargetScene;
  bool IsLoading = false;  // a load has started; a second start is ignored

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void Awake() override;
  void OnDestroy() override;

  void OnLoadScene(const std::string& Scene);
  void CallbackLoadScene();
  void SetActives();

  // The percentage shown for a load progress p: min(p + p / 9.8, 1).
  static float Shown(float p);

 private:
  wg::Sequence _OnLoadScene(std::string Scene);
};

}  // namespace wg
