/*
 * Opens web addresses and copies text through two replaceable functions kept in the engine
 * context. An address is checked before the opener sees it, and the copied text is remembered
 * whether or not a clipboard function is set.
 */
#include "engine/services/Desktop.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "engine/runtime/EngineContext.h"
#include "engine/runtime/Log.h"

extern char** environ;

namespace wg {
namespace {

// xdg-open with the address as its only argument. The game does not wait for it (a
// browser may take its time); openers that have finished are reaped at the next call.
bool SpawnOpener(const std::string& url) {
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
  std::string prog = "xdg-open";
  std::vector<char*> argv{prog.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // True means only that the process was started; what the opener then does with the address is
  // not known here.
  return posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv.data(), environ) == 0;
}

struct Installed {
  Desktop::Opener opener = SpawnOpener;
  Desktop::Clipboard clipboard;
  std::string copied;
};
Installed& I() { return EngineContext::Current().Get<Installed>(); }
Desktop::Opener& OpenerFn() { return I().opener; }
Desktop::Clipboard& ClipboardFn() { return I().clipboard; }

}  // namespace

bool Desktop::IsWebAddress(const std::string& url) {
  const bool https = url.rfind("https://", 0) == 0, http = url.rfind("http://", 0) == 0;
  if (!https && !http) return false;
  // 8 and 7 are the lengths of the two prefixes, so a bare prefix with nothing after it is
  // refused.
  if (url.size() <= (https ? 8u : 7u)) return false;
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

bool Desktop::OpenAddress(const std::string& url) {
  if (url.empty()) return false;
  if (!IsWebAddress(url)) {
    LogWarning("not a web address, not opened: " + url);
    return false;
  }
  return OpenerFn()(url);
}

void Desktop::CopyToClipboard(const std::string& text) {
  I().copied = text;
  if (ClipboardFn()) ClipboardFn()(text);
}

const std::string& Desktop::ClipboardText() { return I().copied; }

// An empty opener is swapped for SpawnOpener because OpenAddress calls it unchecked; an empty
// clipboard may stay, since CopyToClipboard tests for it.
void Desktop::SetOpener(Opener opener) { OpenerFn() = opener ? std::move(opener) : Opener(SpawnOpener); }
void Desktop::SetClipboard(Clipboard clipboard) { ClipboardFn() = std::move(clipboard); }

}  // namespace wg
