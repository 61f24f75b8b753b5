#pragma once
// The desktop's services: opening a web address with the desktop's opener, and the
// clipboard. An address goes to the opener as one argument, with no shell between; only
// http and https addresses are opened, and an empty one opens nothing.
#include <functional>
#include <string>

namespace wg {

class Desktop {
 public:
  using Opener = std::function<bool(const std::string& url)>;
  using Clipboard = std::function<void(const std::string& text)>;

  // True when the opener took the address.
  static bool OpenAddress(const std::string& url);
  // http:// or https:// followed by a host, no spaces or control characters.
  static bool IsWebAddress(const std::string& url);
  static void CopyToClipboard(const std::string& text);
  // The last text copied (also kept when no clipboard is installed).
  static const std::string& ClipboardText();

  // The app installs the real ones; tests install recorders. Empty restores the default.
  static void SetOpener(Opener opener);
  static void SetClipboard(Clipboard clipboard);
};

}  // namespace wg
