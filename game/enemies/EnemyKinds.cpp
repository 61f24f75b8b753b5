/*
 * Reads the enemy kinds from JSON and refuses the whole document at the first fault. Parse walks
 * the list, ReadKind reads one kind and ReadSkill one of its skills, each passing down the JSON
 * path so that a failure names the exact place. Which fields a skill must have depends on its
 * play, as told by EnemyAttacks::PlayNeeds. Lookups afterwards are plain searches through small
 * lists.
 */
#include "game/enemies/EnemyKinds.h"

#include <set>

#include <nlohmann/json.hpp>

#include "game/core/DataCheck.h"
#include "game/core/DataFile.h"
#include "game/core/SoundBank.h"
#include "game/enemies/EnemyAttacks.h"

namespace wg {

using nlohmann::json;

namespace {

constexpr int kMaxValue = 1000, kMaxAttack = 99;

// Turns a script name into its code. Check.Fail must not return: no value follows it here, and
// ReadSkill dereferences `needs` straight after a similar call.
int Script(const DataCheck& check, const json& v, const std::string& where) {
  const std::string s = check.Name(v, where);
  if (std::optional<int> code = skill_script::FromName(s)) return *code;
  check.Fail(where, "\"" + s + "\" is not a script (relay, beam, onHero, shot)");
}

EnemySkill ReadSkill(const DataCheck& check, const json& j, const std::string& where) {
  check.Object(j, where);
  check.OnlyKeys(j, {"attack", "play", "sound", "point", "effect", "script"}, where);
  EnemySkill s;
  s.attack = check.Int(check.Member(j, "attack", where), where + "/attack", 1, kMaxAttack);
  s.play = check.Name(check.Member(j, "play", where), where + "/play");
  // A set of bits, one for each extra field the play uses; empty when the play is unknown.
  const std::optional<unsigned> needs = EnemyAttacks::PlayNeeds(s.play);
  if (!needs) check.Fail(where + "/play", "\"" + s.play + "\" is not a skill EnemyAttacks plays");
  // Needed fields are mandatory. Those the play does not need keep their defaults, such as -1 for
  // the sound.
  if (*needs & skill_param::kSound)
    s.sound = check.Int(check.Member(j, "sound", where), where + "/sound", 0, SoundClip::Count - 1);
  if (*needs & skill_param::kPoint) s.point = check.Point(check.Member(j, "point", where), where + "/point");
  if (*needs & skill_param::kEffect) s.effect = check.Name(check.Member(j, "effect", where), where + "/effect");
  if (*needs & skill_param::kScript) s.script = Script(check, check.Member(j, "script", where), where + "/script");
  // The reverse check: a field that is present but not used by this play is an error. A play that
  // needs only sound and point, for example, fails on an "effect" key instead of silently ignoring
  // it.
  for (const auto& [key, bit] : {std::pair{"sound", skill_param::kSound}, std::pair{"point", skill_param::kPoint},
                                 std::pair{"effect", skill_param::kEffect}, std::pair{"script", skill_param::kScript}})
    if (j.contains(key) && !(*needs & bit)) check.Fail(where + "/" + key, "\"" + s.play + "\" takes no " + key);
  return s;
}

EnemyKind ReadKind(const DataCheck& check, const json& j, const std::string& where) {
  check.Object(j, where);
  check.OnlyKeys(j, {"name", "value", "skills"}, where);
  EnemyKind k;
  k.name = check.Name(check.Member(j, "name", where), where + "/name");
  // The name becomes part of asset paths such as "Enemies/<name>", where a slash would point into
  // another folder.
  if (k.name.find('/') != std::string::npos) check.Fail(where + "/name", "a kind's name has no \"/\"");
  k.value = check.Int(check.Member(j, "value", where), where + "/value", 1, kMaxValue);
  // A kind without "skills" simply has none. Both branches yield a temporary, which the const
  // reference keeps alive to the end of the function.
  const json& skills = j.contains("skills") ? check.Array(j["skills"], where + "/skills") : json::array();
  std::set<int> attacks;
  for (size_t i = 0; i < skills.size(); ++i) {
    const std::string at = where + "/skills/" + std::to_string(i);
    k.skills.push_back(ReadSkill(check, skills[i], at));
    // The insert reports false for an attack seen before. EnemyKind::Skill returns the first
    // match, so a second entry could never be reached.
    if (!attacks.insert(k.skills.back().attack).second) check.Fail(at + "/attack", "this attack has a skill already");
  }
  return k;
}

}  // namespace

// Null means that this attack has no skill. The pointer leads into the kind's own list, so it must
// not outlive the kind or a change to that list.
const EnemySkill* EnemyKind::Skill(int attack) const {
  for (const EnemySkill& s : skills)
    if (s.attack == attack) return &s;
  return nullptr;
}

EnemyKinds EnemyKinds::Parse(const json& doc, const std::string& file) {
  const DataCheck check(file);
  check.Object(doc, "");
  check.OnlyKeys(doc, {"kinds"}, "");
  const json& kinds = check.Array(check.Member(doc, "kinds", ""), "/kinds");
  EnemyKinds out;
  for (size_t i = 0; i < kinds.size(); ++i) {
    // Paths count from 0: the third kind's first skill is reported as "/kinds/2/skills/0".
    const std::string at = "/kinds/" + std::to_string(i);
    EnemyKind k = ReadKind(check, kinds[i], at);
    // Only earlier kinds are in `out` at this point, so the fault is reported at the later of two
    // equal entries. Names and values must both be unique, because Find looks up by either.
    if (out.Find(k.name)) check.Fail(at + "/name", "\"" + k.name + "\" is listed twice");
    if (out.Find(k.value)) check.Fail(at + "/value", "another kind has the value " + std::to_string(k.value));
    out.kinds_.push_back(std::move(k));
  }
  return out;
}

EnemyKinds EnemyKinds::Load() { return LoadDataFile<EnemyKinds>(); }

const EnemyKinds& EnemyKinds::Current() { return CurrentDataFile<EnemyKinds>(); }

// The result points into `kinds_` and stays valid only as long as this object does.
const EnemyKind* EnemyKinds::Find(int value) const {
  for (const EnemyKind& k : kinds_)
    if (k.value == value) return &k;
  return nullptr;
}

const EnemyKind* EnemyKinds::Find(std::string_view name) const {
  for (const EnemyKind& k : kinds_)
    if (k.name == name) return &k;
  return nullptr;
}

}  // namespace wg
