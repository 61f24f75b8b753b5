#pragma once
// Replacing a file so that a crash or power cut leaves either the old bytes or the new ones.
#include <filesystem>
#include <string>
#include <string_view>

namespace wg {

// Writes bytes to a fresh temporary file beside path, fsyncs it, renames it over path and
// fsyncs the folder. On failure the temporary file is removed, path is untouched and
// error says what went wrong.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error);

// Temporary files of WriteFileAtomically start with this suffix after the file name.
inline constexpr const char* kAtomicTempSuffix = ".tmp.";

// Removes temporary files left beside path by a writer that died mid-write.
void RemoveStaleTempFiles(const std::filesystem::path& path);

}  // namespace wg
