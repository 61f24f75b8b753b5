// The saved profile: any bytes give a profile or the defaults with the file kept aside;
// what the game reads from it stays in range.
#include <climits>
#include <filesystem>

#include "engine/services/PreferenceStore.h"
#include "engine/services/ProfileCodec.h"
#include "fuzz/FuzzSupport.h"
#include "game/core/Library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wg::fuzz::Init();
  wg::PreferenceStore::Values values;
  std::string why;
  if (wg::DecodeProfile(wg::fuzz::Text(data, size), values, why)) {
    wg::PreferenceStore::Values again;
    if (!wg::DecodeProfile(wg::EncodeProfile(values), again, why)) __builtin_trap();  // a save must read back
  }
  const auto file = wg::fuzz::WriteScratch(data, size, "profile/profile.json");
  auto& store = wg::PreferenceStore::Instance();
  store.Open(file.parent_path());
  const int coins = Library::Coins();
  Library::PlusCoins(INT_MAX);
  Library::PlusCoins(INT_MIN);
  const int level = Library::LevelCharacter(Library::CurrentCharcter(), -1);
  if (coins < 0 || coins > Library::kMaxCoins || Library::Coins() != 0 || level < -Library::kMaxHeroLevel ||
      level > Library::kMaxHeroLevel)
    __builtin_trap();
  store.OpenInMemory();
  std::filesystem::remove_all(file.parent_path());
  return 0;
}
