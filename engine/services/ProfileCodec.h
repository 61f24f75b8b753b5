#pragma once
// The JSON form of the preference store's values (format described in PreferenceStore.h).
#include <string>
#include <string_view>

#include "engine/services/PreferenceStore.h"

namespace wg {

inline constexpr int kProfileVersion = 1;

std::string EncodeProfile(const PreferenceStore::Values& values);

// Fills values only when the whole text has the expected shape; otherwise leaves it
// untouched and says why.
bool DecodeProfile(std::string_view text, PreferenceStore::Values& values, std::string& why);

}  // namespace wg
