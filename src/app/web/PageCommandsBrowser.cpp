// window.tornel.command(line) in the page (web/pre.js) calls tornel_command here.

#include <emscripten.h>

#include <string>

#include "app/Automation.h"
#include "app/PageCommands.h"

namespace {

Automation* pageAutomation = nullptr;
std::string lastAnswer;

}  // namespace

bool PageSendsCommands() { return true; }

void TakePageCommands(Automation& automation) { pageAutomation = &automation; }

// The answer stays valid until the next command.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tornel_command(const char* line) {
  if (!pageAutomation) return R"({"error":"the game is still starting; send commands after it has loaded"})";
  lastAnswer = pageAutomation->Execute(line).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return lastAnswer.c_str();
}
