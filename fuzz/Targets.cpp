/*
 * Picks a loader by name and feeds it one input. Run sets the process up and calls the target's
 * function, which catches the loader's own error type and nothing wider. What loads is then put to
 * use: objects play a few frames, scripts drive the controls, atlases and profiles have their
 * ranges checked. No result comes back, so a broken promise shows as a trap.
 */
#include "fuzz/Targets.h"

#include <climits>
#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/InputScript.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/ObjectJson.h"
#include "engine/assets/TiledMap.h"
#include "engine/input/Input.h"
#include "engine/render/Atlas.h"
#include "engine/render/AtlasLoader.h"
#include "engine/runtime/GameObject.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/ProfileCodec.h"
#include "fuzz/FuzzSupport.h"
#include "game/core/Library.h"
#include "game/enemies/EnemyKinds.h"
#include "game/player/HeroPreloads.h"

namespace wg::fuzz {
namespace {

void Map(const uint8_t* data, size_t size) {
  // LoadTiledMap takes a path, not text, hence the scratch file.
  const auto path = WriteScratch(data, size, "Fuzz.tmj");
  try {
    Play(LoadTiledMap(path));
  } catch (const AssetError&) {
  }
}

// Templates, or scenes when the file has "objects".
void Template(const uint8_t* data, size_t size) {
  try {
    const nlohmann::json j = ParseJsonText(Text(data, size), "fuzz.json");
    std::vector<std::unique_ptr<GameObject>> roots;
    if (j.is_object() && j.contains("objects")) {
      // The text parsed above only decides the branch; the scene builder gets the same bytes as a
      // file.
      BuildSceneObjects(WriteScratch(data, size, "fuzz.json"), roots);
    } else {
      JsonContext ctx;
      ctx.file = "fuzz.json";
      roots.push_back(BuildObject(j, ctx, ""));
      // Needs the finished object, so it follows BuildObject, which shares `ctx` with it.
      ResolveReferences(ctx, {roots.back().get()}, false);
    }
    Play(std::move(roots));
  } catch (const AssetError&) {
  }
}

void Anim(const uint8_t* data, size_t size) {
  try {
    AnimatorController::Parse(Text(data, size), "anim/fuzz.json");
  } catch (const AssetError&) {
  }
}

void AtlasFile(const uint8_t* data, size_t size) {
  try {
    auto atlas = AtlasLoader::Parse("fuzz", ParseJsonText(Text(data, size), "art/fuzz.json"), "art/fuzz.json");
    // Tag ends are inclusive: with 4 frames, 2..3 passes and 2..4 traps. The first two tests leave
    // `to` non-negative, so the cast cannot wrap.
    for (const AtlasTag& t : atlas->Tags())
      if (t.from < 0 || t.to < t.from || static_cast<size_t>(t.to) >= atlas->Frames().size()) __builtin_trap();
  } catch (const AssetError&) {
  }
}

// Any bytes give a profile or the defaults; a save reads back; what the game reads is in range.
void Profile(const uint8_t* data, size_t size) {
  PreferenceStore::Values values;
  std::string why;
  if (DecodeProfile(Text(data, size), values, why)) {
    PreferenceStore::Values again;
    if (!DecodeProfile(EncodeProfile(values), again, why)) __builtin_trap();
  }
  const auto file = WriteScratch(data, size, "profile.json");
  const auto dir = file.parent_path();
  auto& store = PreferenceStore::Instance();
  store.Open(dir);
  const int coins = Library::Coins();
  // Coins and level are read before the additions below change the stored coins.
  const int level = Library::LevelCharacter(Library::CurrentCharcter(), -1);
  // Pushes the sum to both ends: INT_MAX must not overflow, and INT_MIN must then stop at 0, which
  // the check below expects whatever the profile held.
  Library::PlusCoins(INT_MAX);
  Library::PlusCoins(INT_MIN);
  if (coins < 0 || coins > Library::kMaxCoins || Library::Coins() != 0 || level < -Library::kMaxHeroLevel ||
      level > Library::kMaxHeroLevel)
    __builtin_trap();
  // Takes the store off the folder before its files go. The prefix test also catches names that
  // continue after "profile.json", and leaves other targets' scratch files alone.
  store.OpenInMemory();
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().rfind("profile.json", 0) == 0) std::filesystem::remove(e.path());
}

void Input(const uint8_t* data, size_t size) {
  std::istringstream in{std::string(Text(data, size))};
  try {
    auto events = app::ParseInputScript(in, "fuzz.txt");
    // Clears what an earlier input left pressed; the second Reset does the same for the next one.
    wg::Input::Reset();
    app::InputPlayer player(events);
    for (const auto& e : events) {  // the frames that have events, not every frame between
      player.Apply(e.frame);
      wg::Input::BeginFrame();
    }
    wg::Input::Reset();
  } catch (const app::InputScriptError&) {
  }
}

// The game's own data files: the enemy kinds and the heroes' preload lists.
void Kinds(const uint8_t* data, size_t size) {
  try {
    const nlohmann::json j = ParseJsonText(Text(data, size), "fuzz.json");
    // Has its own try, so that a refusal by the enemy kinds still lets the preload lists see the
    // same JSON.
    try {
      EnemyKinds::Parse(j, "enemy-kinds.json");
    } catch (const AssetError&) {
    }
    HeroPreloads::Parse(j, "hero-preloads.json");
  } catch (const AssetError&) {
  }
}

}  // namespace

// The match is exact and case-sensitive; an unknown name gives nullopt, on which the libFuzzer
// entry aborts.
std::optional<Target> TargetNamed(std::string_view name) {
  const std::pair<std::string_view, Target> names[] = {
      {"map", Target::Map},         {"template", Target::Template}, {"anim", Target::Anim},  {"atlas", Target::Atlas},
      {"profile", Target::Profile}, {"input", Target::Input},       {"kinds", Target::Kinds}};
  for (auto [n, t] : names)
    if (n == name) return t;
  return std::nullopt;
}

void Run(Target target, const uint8_t* data, size_t size) {
  Init();
  // No default case, so a compiler can warn when a new Target is not handled here.
  switch (target) {
    case Target::Map: return Map(data, size);
    case Target::Template: return Template(data, size);
    case Target::Anim: return Anim(data, size);
    case Target::Atlas: return AtlasFile(data, size);
    case Target::Profile: return Profile(data, size);
    case Target::Input: return Input(data, size);
    case Target::Kinds: return Kinds(data, size);
  }
}

}  // namespace wg::fuzz
