#pragma once
// Turns a hero template into the running level's hero: reads its upgrade level, scales the
// damage tables by it, shows the level label, resets the level tallies and installs one of
// the hero's two forms (animation controller, special-attack identity and combat tables).
#include <string>
#include <vector>

#include "engine/runtime/Component.h"
#include "game/core/Characters.h"
#include "game/player/HeroForm.h"
#include "game/player/HeroPreloads.h"

namespace wg {

class Animator;
class Rigidbody2D;
class Text;
class Attacks;
class DamageManager;
class Controller;
class PowerManager;

// The six per-attack arrays of one form, indexed by attack index - 1. Config owns them;
// DamageManager reads them through this view, so a rescale in Config reaches it at once.
struct CombatTables {
  std::vector<int>* MinusHealths = nullptr;
  std::vector<float>* Distances = nullptr;
  std::vector<float>* Knocks = nullptr;
  std::vector<std::string>* _Effects = nullptr;
  std::vector<int>* Singletons = nullptr;          // 0 / 1
  std::vector<int>* RandomEffectPoints = nullptr;  // 0 / 1
};

class Config : public wg::Component {
  WG_COMPONENT(Config)
 public:
  // Collaborators on the hero, taken at creation.
  wg::Handle<Attacks> attacks;
  wg::Handle<DamageManager> dm;
  wg::Handle<wg::Animator> anim;
  wg::Handle<wg::Rigidbody2D> rgb;
  wg::Handle<Controller> ctl;
  wg::Handle<PowerManager> pm;
  wg::Handle<wg::Text> textLv;  // "Level/Text"

  // The two forms.
  std::string Anim1 = "Heroes/BaseKairo";
  std::string Anim2 = "Heroes/AscKairo";
  Characters Character1 = Characters::BaseKairo;
  Characters Character2 = Characters::AscKairo;
  std::vector<int> MinusHealths1, MinusHealths2;
  std::vector<float> Distances1, Distances2;
  std::vector<float> Knocks1, Knocks2;
  std::vector<std::string> _Effects1, _Effects2;
  std::vector<int> Singletons1, Singletons2;
  std::vector<int> RandomEffectPoints1, RandomEffectPoints2;

  // State.
  int CurrentAnimation = 0;  // short name hash of the state at the last form change
  int CurrentLevel = 1;
  int CurrentIndex = HeroForm::Transformed;  // a hero enters a level in its transformed form

  // Effects each hero preloads (assets/hero-preloads.json), chosen by Character2.
  std::vector<std::string> ascKairo = HeroPreloads::Current().List("ascKairo");
  std::vector<std::string> ascTobin = HeroPreloads::Current().List("ascTobin");
  std::vector<std::string> ascRysen = HeroPreloads::Current().List("ascRysen");
  std::vector<std::string> ascHarrow = HeroPreloads::Current().List("ascHarrow");
  std::vector<std::string> ascbReltar = HeroPreloads::Current().List("ascbReltar");
  std::vector<std::string> ascMiraxo = HeroPreloads::Current().List("ascMiraxo");
  std::vector<std::string> EnemySkills = HeroPreloads::Current().List(HeroPreloads::kEveryHero);

  void Fields(wg::FieldList& f) override;
  void Awake() override;
  void Start() override;

  // Each d becomes d + trunc(d / 100 * (CurrentLevel - 1) * 5) in single precision;
  // refreshes the label first.
  std::vector<int> CalculateDamages(const std::vector<int>& Damages);
  void ChangedShowLevel();
  void ChangedLevelColors(const std::string& hex);
  void ChangedPlayer(int Index);
  void UpdateAnimator();
  void LoadSkills();
  void AddEffectInList(const std::vector<std::string>& ss);
  void UpdateLibrary();

  // The arrays of form 1 or 2 (form 2 for any other index).
  CombatTables Tables(int Index);
  // The preload list Character2 picks: the field of that name when Config has one (a template
  // may change it), else the list of the data; null for forms without one.
  const std::vector<std::string>* SkillList();
  // The outline colour of the label at a level.
  static const char* LevelColor(int level);

 private:
  void FindCollaborators();
};

}  // namespace wg
