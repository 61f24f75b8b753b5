#pragma once
// One place where the engine and the game report problems; tests can capture it.
#include <functional>
#include <string>

namespace wg {

enum class LogLevel { Info, Warning, Error };

void Log(LogLevel level, const std::string& message);
inline void LogInfo(const std::string& m) { Log(LogLevel::Info, m); }
inline void LogWarning(const std::string& m) { Log(LogLevel::Warning, m); }
inline void LogError(const std::string& m) { Log(LogLevel::Error, m); }

// Replaces the sink (stderr by default); pass nullptr to restore it. Returns the old one.
using LogSink = std::function<void(LogLevel, const std::string&)>;
LogSink SetLogSink(LogSink sink);
void SetLogQuiet(bool quiet);  // drops Info lines from the default sink

}  // namespace wg
