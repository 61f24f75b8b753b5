/*
 * Sends each message to the installed sink or, without one, to stderr with a prefix for its level.
 */
#include "engine/runtime/Log.h"

#include <cstdio>

namespace wg {
namespace {
LogSink& Sink() {
  // Made on first use, so logging works even while other globals are still being constructed.
  static LogSink sink;
  return sink;
}
bool g_quiet = false;
const char* Prefix(LogLevel l) {
  switch (l) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}
}  // namespace

void Log(LogLevel level, const std::string& message) {
  // A sink also gets Info lines when quiet is set.
  if (Sink()) {
    Sink()(level, message);
    return;
  }
  if (level == LogLevel::Info && g_quiet) return;
  std::fprintf(stderr, "wishgems: %s%s\n", Prefix(level), message.c_str());
}

LogSink SetLogSink(LogSink sink) {
  LogSink old = Sink();
  Sink() = std::move(sink);
  return old;
}

void SetLogQuiet(bool quiet) { g_quiet = quiet; }

}  // namespace wg
