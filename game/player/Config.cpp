/*
 * Prepares the hero once at creation and again at every change of form. Awake finds the sibling
 * components, reads the level, scales both damage tables in place and then installs the
 * transformed form; Start preloads the effects. ChangedPlayer is the one switch between forms: it
 * records the index, then passes that form's data to Attacks, the animator and DamageManager. The
 * component handles may be empty, so code that uses them tests them first.
 */
#include "game/player/Config.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "game/core/Library.h"
#include "game/level/Effects.h"
#include "game/player/Attacks.h"
#include "game/player/Controller.h"
#include "game/player/DamageManager.h"
#include "game/player/HeroForm.h"
#include "game/player/PowerManager.h"

namespace wg {

WG_REGISTER_COMPONENT(Config);

// SkillList searches these entries by name, so renaming a list's key makes that search miss and
// fall back to the HeroPreloads data.
void Config::Fields(wg::FieldList& f) {
  f("Anim1", Anim1);
  f("Anim2", Anim2);
  f("Character1", Character1);
  f("Character2", Character2);
  f("MinusHealths1", MinusHealths1);
  f("MinusHealths2", MinusHealths2);
  f("Distances1", Distances1);
  f("Distances2", Distances2);
  f("Knocks1", Knocks1);
  f("Knocks2", Knocks2);
  f("_Effects1", _Effects1);
  f("_Effects2", _Effects2);
  f("Singletons1", Singletons1);
  f("Singletons2", Singletons2);
  f("RandomEffectPoints1", RandomEffectPoints1);
  f("RandomEffectPoints2", RandomEffectPoints2);
  f("CurrentAnimation", CurrentAnimation);
  f("CurrentLevel", CurrentLevel);
  f("CurrentIndex", CurrentIndex);
  f("ascKairo", ascKairo);
  f("ascTobin", ascTobin);
  f("ascRysen", ascRysen);
  f("ascHarrow", ascHarrow);
  f("ascbReltar", ascbReltar);
  f("ascMiraxo", ascMiraxo);
  f("EnemySkills", EnemySkills);
}

namespace {

// The search restarts after each erase until no marker is left: "X(Clone)(Clone)" becomes "X", the
// name the level is looked up under.
std::string WithoutClone(std::string name) {
  static const std::string kClone = "(Clone)";
  for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone))
    name.erase(at, kClone.size());
  return name;
}

}  // namespace

void Config::FindCollaborators() {
  wg::GameObject* go = gameObject();
  dm = GetComponent<DamageManager>();
  attacks = GetComponent<Attacks>();
  anim = GetComponent<wg::Animator>();
  rgb = GetComponent<wg::Rigidbody2D>();
  ctl = GetComponent<Controller>();
  pm = GetComponent<PowerManager>();
  if (wg::GameObject* t = go->Find("Level/Text")) textLv = t->GetComponent<wg::Text>();
}

// Runs when the hero is created, before any of its components has started.
void Config::Awake() {
  FindCollaborators();
  // A level below 1 only comes from a damaged profile; it would shrink or negate damage.
  CurrentLevel = std::max(1, Library::LevelCharacter(WithoutClone(gameObject()->name), -1));
  // Scaling overwrites the table, so it may run only once per hero. At level 3 a 200 becomes 220;
  // a second pass would make it 242.
  MinusHealths1 = CalculateDamages(MinusHealths1);
  MinusHealths2 = CalculateDamages(MinusHealths2);
  UpdateLibrary();
  ChangedPlayer(HeroForm::Transformed);
}

void Config::Start() { LoadSkills(); }

std::vector<int> Config::CalculateDamages(const std::vector<int>& Damages) {
  ChangedShowLevel();
  // Widened before the multiplication so that a huge level cannot overflow an int. Level 1 gives 0
  // percent, level 5 gives 20.
  const float percent = static_cast<float>((static_cast<long long>(CurrentLevel) - 1) * 5);
  std::vector<int> out;
  out.reserve(Damages.size());
  for (int d : Damages) {
    // The bonus is truncated before it is added: at level 4 (15 percent) a 150 earns 22.5, kept as
    // 22, and becomes 172.
    const float extra = static_cast<float>(d) / 100.0f * percent;  // single precision, as tuned
    // Clamped in double before the cast: a huge template damage must not overflow.
    out.push_back(wg::TruncToInt(static_cast<double>(d) + wg::TruncToInt(extra)));
  }
  return out;
}

const char* Config::LevelColor(int level) {
  if (level >= 3 && level <= 6) return "#DC00FFFF";
  if (level >= 7 && level <= 9) return "#FF4F00FF";
  if (level == 10) return "#FF0000FF";
  return "#002CFFFF";
}

void Config::ChangedShowLevel() {
  if (textLv) textLv->text = Library::ShowLevel() ? "Lv." + std::to_string(CurrentLevel) : "";
  ChangedLevelColors(LevelColor(CurrentLevel));
}

void Config::ChangedLevelColors(const std::string& hex) {
  if (!textLv) return;
  const wg::Color c = Library::HexToColor(hex);
  std::vector<wg::Outline*> outlines = textLv->gameObject()->GetComponents<wg::Outline>();
  // Only the first two outlines are recoloured; a further one keeps its own colour.
  for (size_t i = 0; i < outlines.size() && i < 2; ++i) outlines[i]->effectColor = c;
}

CombatTables Config::Tables(int Index) {
  if (Index == HeroForm::Base)
    return {&MinusHealths1, &Distances1, &Knocks1, &_Effects1, &Singletons1, &RandomEffectPoints1};
  return {&MinusHealths2, &Distances2, &Knocks2, &_Effects2, &Singletons2, &RandomEffectPoints2};
}

void Config::ChangedPlayer(int Index) {
  // Taken before SetController swaps the controller, because UpdateAnimator replays this state on
  // the new one.
  if (anim) CurrentAnimation = anim->CurrentStateHash();
  if (!HeroForm::IsForm(Index)) return;
  CurrentIndex = Index;
  // Must follow the CurrentIndex assignment: SetKI reads it through its Config to choose the aura.
  if (ctl) ctl->SetKI(true);
  if (attacks) attacks->character = Index == HeroForm::Base ? Character1 : Character2;
  const std::string& controller = Index == HeroForm::Base ? Anim1 : Anim2;
  // An empty name keeps the controller already in place.
  if (anim && !controller.empty()) anim->SetController(controller);
  UpdateAnimator();
  if (dm) dm->SetTables(this, Tables(Index));
}

void Config::UpdateAnimator() {
  if (!anim) return;
  if (ctl) {
    anim->SetFloat("Speed", ctl->CurrentSpeed);
    anim->SetInteger("Attacks", ctl->CurrentAttack);
    anim->SetBool("IsGround", ctl->IsGround);
  }
  if (rgb) anim->SetFloat("Jump", rgb->velocity().y);
  if (pm) anim->SetBool("MaxPower", pm->IsMaxPower);
  // Zero means no state has been recorded, so nothing is replayed.
  if (CurrentAnimation != 0) anim->Play(CurrentAnimation);
}

const std::vector<std::string>* Config::SkillList() {
  const std::string name = HeroPreloads::Current().ListOf(ToString(Character2));
  if (name.empty()) return nullptr;
  wg::FieldList fields;
  Fields(fields);
  // The type test guards the cast: a name that matches a field of another type falls through to
  // the preload data. The pointer refers to the member, not to the local field list, so it may be
  // returned.
  if (const wg::FieldRef* f = fields.Find(name); f && f->type == wg::FieldType::StringList)
    return static_cast<const std::vector<std::string>*>(f->ptr);
  return &HeroPreloads::Current().List(name);
}

// Loads the effects of both forms, so a later change of form needs no loading of its own.
void Config::LoadSkills() {
  AddEffectInList(_Effects1);
  AddEffectInList(_Effects2);
  AddEffectInList(EnemySkills);
  if (const std::vector<std::string>* list = SkillList()) AddEffectInList(*list);
}

void Config::AddEffectInList(const std::vector<std::string>& ss) {
  Effects* fx = Effects::Instance.Get();
  if (!fx) return;
  for (const std::string& name : ss) fx->LoadCacheEffect(name);
}

void Config::UpdateLibrary() {
  // These tallies belong to Library rather than to the hero, so they would carry over from the
  // previous level.
  Library::TotalCoins = 0;
  Library::Totalkill = 0;
  Library::Wishgem->clear();
  // A level left in the middle of an ultimate must not start frozen.
  Library::IsPause = false;
}

}  // namespace wg
