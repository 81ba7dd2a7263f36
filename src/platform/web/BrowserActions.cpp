// The system actions in a page: an address opens in a new tab, a shared text goes to the
// clipboard. Both need the user's gesture in most browsers, which a tap on the game's
// button is; a refusal is logged by the page, not seen here.

#include <emscripten.h>
#include <spdlog/spdlog.h>

#include "platform/SystemActions.h"

namespace engine {
namespace {

class BrowserActions final : public SystemActionsBackend {
 public:
  bool OpenUrl(const std::string& url) override {
    const bool opened = EM_ASM_INT({ return window.open(UTF8ToString($0), '_blank', 'noopener') ? 1 : 0; }, url.c_str());
    spdlog::info("BrowserActions::OpenUrl: {} {}", opened ? "opened" : "the browser blocked", url);
    return opened;
  }
  bool Share(const std::string& text) override {
    const bool available = EM_ASM_INT({
      if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
      navigator.clipboard.writeText(UTF8ToString($0)).catch(function(e) { console.warn('clipboard: ' + e); });
      return 1;
    }, text.c_str());
    if (!available) spdlog::info("BrowserActions::Share: this page has no clipboard (an insecure origin?); not shared");
    return available;
  }
};

}  // namespace

std::unique_ptr<SystemActionsBackend> PlatformActions() { return std::make_unique<BrowserActions>(); }

}  // namespace engine
