// A link the opener has checked (https only, printable) goes to window.open as a string.
#include "engine/host/web/BrowserTabLauncher.h"

#include <emscripten.h>

namespace engine {
namespace {

// 1 when the browser opened the tab (or reports nothing, as noopener makes it), 0 when it refused.
EM_JS(int, OpenInNewTab, (const char* url), {
  try {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return 1;
  } catch (e) {
    return 0;
  }
});

}  // namespace

void BrowserTabLauncher::Launch(const std::string& url, Log& log) {
  if (OpenInNewTab(url.c_str()))
    log.Info("Opened " + url + " in a new tab.");
  else
    log.Info("The browser would not open " + url + " in a new tab.");
}

}  // namespace engine
