#pragma once
// One of the game's data files (T::kFile, read by T::Parse): loaded on first use and again
// whenever the assets folders change, kept in the engine context so every run (and every
// test) reads its own folders.
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/ObjectJson.h"
#include "engine/runtime/EngineContext.h"
#include "engine/runtime/Log.h"
#include "game/core/DataCheck.h"

namespace wg {

// Throws wg::AssetError when the file is missing or refused.
template <class T>
T LoadDataFile() {
  const std::optional<std::filesystem::path> path = wg::AssetPaths::Resolve(T::kFile);
  if (!path) throw wg::AssetError(T::kFile, "", "is missing from the assets folder");
  return T::Parse(wg::ReadJsonFile(*path), path->string());
}

// The file as the folders stand now; empty, with the fault logged, when it is refused.
template <class T>
const T& CurrentDataFile() {
  struct Cache {
    T data;
    FolderStamp stamp;
  };
  Cache& c = wg::EngineContext::Current().Get<Cache>();
  if (!c.stamp.Changed()) return c.data;
  try {
    c.data = LoadDataFile<T>();
  } catch (const wg::AssetError& e) {
    wg::LogError(e.what());
    c.data = {};
  }
  return c.data;
}

}  // namespace wg
