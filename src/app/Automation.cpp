/*
 * Turns text lines into engine actions and JSON answers. Execute checks the encoding, ParseCommand
 * builds a Command without touching the engine, and Run hands it to the method for its kind. These
 * methods give input first and then step the engine through Frames, so the order of input calls
 * and frames decides what the game sees. Answers come from Done, which reads the clock, or from
 * Error, whose "error" key marks a refusal. ServeCommands and PlayScript feed lines in until quit
 * is set.
 */
#include "app/Automation.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <istream>
#include <limits>
#include <ostream>
#include <vector>

#include "app/ButtonNames.h"
#include "app/StateDump.h"
#include "level/GameManager.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Utf8.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "puzzle/Level_Controller.h"
#include "puzzle/Screw.h"
#include "puzzle/ScrewManager.h"

namespace {

using Json = nlohmann::ordered_json;

// Quoted when a line is empty or its verb unknown. A new verb needs its place here as well as in
// ParseCommand and Run.
constexpr std::string_view kCommands =
    "dump, wait, tap, drag, tap-screw, press, click, type, key, settle, set-pref, reload, quit";

// Splits off the first word of `rest`, leaving the remainder (leading blanks removed).
std::string_view NextWord(std::string_view& rest) {
  const auto start = rest.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  rest.remove_prefix(start);
  const auto end = rest.find_first_of(" \t\r");
  const std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
  // Only the blanks before the next word go; inner and trailing ones stay, because type and
  // set-pref text take the rest as it stands. For "type  a b " the rest becomes "a b ".
  const auto next = rest.find_first_not_of(" \t\r");
  rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next);
  return word;
}

// NextWord gives an empty view only when no word is left, so that ends the loop. `rest` is a copy;
// the caller's view does not move.
std::vector<std::string_view> Words(std::string_view rest) {
  std::vector<std::string_view> words;
  for (std::string_view w = NextWord(rest); !w.empty(); w = NextWord(rest)) words.push_back(w);
  return words;
}

// The one rule for every number a command takes: a decimal that a float holds as a finite
// value. A value too small for a float rounds towards zero; one too large is refused, as
// are "inf" and "nan".
std::optional<double> ToNumber(std::string_view word) {
  // strtod needs a terminated string, which a view into the line does not promise, hence the copy.
  const std::string text(word);
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The end must be the end of the word, so "1.5x" is refused instead of read as 1.5. The float
  // limit lets callers narrow the result without overflow.
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) ||
      std::abs(value) > std::numeric_limits<float>::max())
    return std::nullopt;
  return value;
}

std::optional<std::int32_t> ToInt(std::string_view word) {
  std::int32_t value = 0;
  // from_chars reports overflow through `ec`, so "2147483648" is refused; the end check refuses
  // "12a" and "1.5". It accepts no leading plus sign, so "+5" is refused too.
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

ParsedCommand Refuse(std::string message) { return {std::nullopt, std::move(message)}; }

// A word of the line as an answer quotes it: a long one is cut, so an answer stays a short
// line whatever was sent.
std::string Echo(std::string_view word) {
  constexpr std::size_t kMostEchoed = 200;
  if (word.size() <= kMostEchoed) return std::string(word);
  // The byte at `cut` is the first one dropped. If a two-byte character fills bytes 199 and 200,
  // byte 200 is a continuation byte, so the cut moves back to 199 and the whole character goes.
  std::size_t cut = kMostEchoed;
  while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  return std::string(word.substr(0, cut)) + "... (" + std::to_string(word.size()) + " bytes)";
}

ParsedCommand ParseSetPref(std::string_view rest) {
  constexpr const char* kUsage = "set-pref: expected 'set-pref KEY int|float|text VALUE'";
  Command c{.kind = CommandKind::SetPref};
  c.name = std::string(NextWord(rest));
  const std::string_view kind = NextWord(rest);
  if (c.name.empty() || kind.empty()) return Refuse(kUsage);
  // Text is handled before the rest is split, which keeps its blanks. It may also be empty:
  // "set-pref KEY text" stores an empty string, while int and float need exactly one word.
  if (kind == "text") {
    c.prefKind = PrefKind::Text;
    c.text = std::string(rest);
    return {c, {}};
  }
  const std::vector<std::string_view> value = Words(rest);
  if (value.size() != 1) return Refuse(kUsage);
  if (kind == "int") {
    const auto v = ToInt(value[0]);
    if (!v) return Refuse("set-pref: '" + Echo(value[0]) + "' is not a 32-bit integer");
    c.prefKind = PrefKind::Int;
    c.intValue = *v;
    return {c, {}};
  }
  if (kind == "float") {
    const auto v = ToNumber(value[0]);
    if (!v) return Refuse("set-pref: '" + Echo(value[0]) + "' is not a number a float holds (finite, within ±3.4e38)");
    c.prefKind = PrefKind::Float;
    c.floatValue = static_cast<float>(*v);
    return {c, {}};
  }
  return Refuse("set-pref: the kind '" + Echo(kind) + "' is not int, float or text");
}

// The first interactable, enabled button on `object` or below it.
engine::Button* ButtonIn(engine::GameObject& object) {
  // Depth first: the object's own button wins, then each child's subtree in order. An inactive
  // child is passed over with everything below it.
  if (auto* button = object.GetComponent<engine::Button>(); button && button->isActiveAndEnabled() &&
                                                           button->IsInteractable())
    return button;
  engine::Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) {
    engine::GameObject& child = t.GetChild(i)->gameObject();
    if (!child.activeInHierarchy()) continue;
    if (engine::Button* button = ButtonIn(child)) return button;
  }
  return nullptr;
}

Json Error(std::string message) { return {{"error", std::move(message)}}; }

// The first active text field whose object is named `name`.
const engine::InputField* FindTextField(const std::string& name) {
  for (const engine::InputField* field : engine::FindObjectsOfType<engine::InputField>())
    if (field->gameObject().name == name) return field;
  return nullptr;
}

}  // namespace

ParsedCommand ParseCommand(std::string_view line) {
  std::string_view rest = line;
  const std::string_view verb = NextWord(rest);
  if (verb.empty()) return Refuse("empty command; send one of " + std::string(kCommands));
  // set-pref and type come before the split into words, since both can carry text whose blanks
  // matter.
  if (verb == "set-pref") return ParseSetPref(rest);
  if (verb == "type") {
    if (rest.empty()) return Refuse("type: expected 'type TEXT'");
    Command c{.kind = CommandKind::Type};
    c.text = std::string(rest);
    return {c, {}};
  }
  const std::vector<std::string_view> args = Words(rest);
  const std::string v(verb);
  // Gives a refusal when the number of arguments is wrong and nothing when it is right. Each
  // branch must call it before it indexes `args`.
  const auto expect = [&](std::size_t n, const char* usage) -> std::optional<ParsedCommand> {
    if (args.size() == n) return std::nullopt;
    return Refuse(v + ": expected '" + usage + "'");
  };
  if (verb == "dump" || verb == "settle" || verb == "reload" || verb == "quit") {
    if (auto bad = expect(0, v.c_str())) return *bad;
    const CommandKind kind = verb == "dump"     ? CommandKind::Dump
                             : verb == "settle" ? CommandKind::Settle
                             : verb == "reload" ? CommandKind::Reload
                                                : CommandKind::Quit;
    return {Command{.kind = kind}, {}};
  }
  if (verb == "wait") {
    if (auto bad = expect(1, "wait S")) return *bad;
    const auto s = ToNumber(args[0]);
    // ToNumber has already refused infinities and NaN, so these two comparisons settle the range.
    // The 3600 in the message is written out and must follow kMaxWaitSeconds.
    if (!s || *s < 0 || *s > kMaxWaitSeconds)
      return Refuse("wait: '" + Echo(args[0]) + "' is not a number of seconds from 0 to 3600");
    return {Command{.kind = CommandKind::Wait, .seconds = *s}, {}};
  }
  if (verb == "tap") {
    if (auto bad = expect(2, "tap X Y")) return *bad;
    const auto x = ToNumber(args[0]);
    const auto y = ToNumber(args[1]);
    if (!x || !y) return Refuse("tap: X and Y must be numbers (world units)");
    return {Command{.kind = CommandKind::Tap, .point = {static_cast<float>(*x), static_cast<float>(*y)}}, {}};
  }
  if (verb == "drag") {
    if (auto bad = expect(4, "drag X Y DX DY")) return *bad;
    std::optional<double> n[4];
    for (int k = 0; k < 4; ++k)
      if (!(n[k] = ToNumber(args[k]))) return Refuse("drag: X, Y, DX and DY must be numbers (world units)");
    return {Command{.kind = CommandKind::Drag,
                    .point = {static_cast<float>(*n[0]), static_cast<float>(*n[1])},
                    .by = {static_cast<float>(*n[2]), static_cast<float>(*n[3])}},
            {}};
  }
  // The name is a single word here, so a name containing a blank is refused as two arguments. It
  // is copied into the Command because `args` only points into the caller's line.
  if (verb == "tap-screw" || verb == "press" || verb == "click") {
    if (auto bad = expect(1, (v + " NAME").c_str())) return *bad;
    Command c{.kind = verb == "press"   ? CommandKind::Press
                      : verb == "click" ? CommandKind::Click
                                        : CommandKind::TapScrew};
    c.name = std::string(args[0]);
    return {c, {}};
  }
  if (verb == "key") {
    if (auto bad = expect(1, "key enter|backspace|back")) return *bad;
    Command c{.kind = CommandKind::Key};
    if (args[0] == "enter")
      c.key = engine::Key::Enter;
    else if (args[0] == "backspace")
      c.key = engine::Key::Backspace;
    else if (args[0] == "back")
      c.key = engine::Key::Back;
    else
      return Refuse("key: '" + Echo(args[0]) + "' is not enter, backspace or back");
    return {c, {}};
  }
  return Refuse("unknown command '" + Echo(v) + "'; send one of " + std::string(kCommands));
}

// Judged from the puzzle's own state, not from the running routines: the sound loading
// runs as a routine for as long as the loader's threads take.
bool IsSettled() {
  ScrewManager* manager = ScrewManager::Inst();
  // Without a ScrewManager there is no puzzle to wait for, so settle ends at once instead of
  // running to its limit.
  if (!manager) return true;
  const GameManager* game = GameManager::Instance();
  // A missing GameManager or an unset OutOfSpace panel counts as not lost.
  const bool lost = game && game->OutOfSpace && game->OutOfSpace->activeSelf();
  return manager->AtRest(lost);
}

// FramesFor divides by step_, so it must be positive; a zero or negative step is replaced by 1/60
// s.
Automation::Automation(engine::Engine& engine, float step) : engine_(engine), step_(step > 0 ? step : 1.0f / 60.0f) {
  if (step <= 0) spdlog::warn("Automation: step {} is not positive; using 1/60 s. Pass the --step value", step);
}

void Automation::Frames(std::int64_t n) {
  for (std::int64_t i = 0; i < n; ++i) engine_.Frame(step_);
}

// Rounds up to whole frames. 0.02 as a float is slightly below 0.02, so 1 s comes to about
// 50.000001 steps, which a plain ceil would make 51. At that step 0.03 s gives 2 frames, and 0 s
// gives ceil(-0.001), which is 0.
std::int64_t Automation::FramesFor(double seconds) const {
  // The step is a float: a thousandth of a frame of tolerance keeps 1 s at exactly 50
  // frames of 0.02 s.
  return static_cast<std::int64_t>(std::ceil(seconds / step_ - 1e-3));
}

void Automation::SetUp() { Frames(2); }

// Reads the clock at the moment of the call, so a command must run its frames before it asks for
// the answer.
Json Automation::Done(std::string_view command) const {
  return {{"ok", command}, {"frame", engine_.clock().frameCount}, {"time", engine_.clock().time}};
}

Json Automation::Execute(std::string_view line) {
  // Checked before parsing, so that Echo can rely on whole characters when it cuts, and no
  // malformed bytes from the line reach a text field or the store.
  if (const auto bad = engine::FirstBadUtf8(line))
    return Error("the line is not UTF-8 text (byte " + std::to_string(*bad) + " is not); send commands as UTF-8");
  const ParsedCommand parsed = ParseCommand(line);
  if (!parsed.command) return Error(parsed.error);
  // An exception becomes an error answer and the session goes on. Input already given and frames
  // already run are not undone.
  try {
    return Run(*parsed.command);
  } catch (const std::exception& e) {
    spdlog::error("Automation::Execute: '{}' stopped by an error: {}", line, e.what());
    return Error(std::string("the command stopped: ") + e.what());
  }
}

Json Automation::Run(const Command& c) {
  switch (c.kind) {
    case CommandKind::Dump: return DumpState();
    case CommandKind::Wait: Frames(FramesFor(c.seconds)); return Done("wait");
    case CommandKind::Tap: return TapAt(c.point, "tap");
    case CommandKind::Drag: return DragAt(c.point, c.by);
    case CommandKind::TapScrew:
      // The first screw with the name is tapped. Its z is dropped because TapAt presses on the
      // plane z = 0.
      for (Screw* screw : engine::FindObjectsOfType<Screw>())
        if (screw->gameObject().name == c.name) {
          const glm::vec3 p = screw->transform().position();
          return TapAt({p.x, p.y}, "tap-screw");
        }
      return Error("tap-screw: no active screw named '" + c.name + "'; see \"screws\" in a dump");
    case CommandKind::Press: return Press(c.name);
    case CommandKind::Click: return Click(c.name);
    case CommandKind::Type: return TypeText(c.text);
    case CommandKind::Key: return PressKey(c.key);
    case CommandKind::Settle: return Settle();
    case CommandKind::SetPref: return SetPref(c);
    case CommandKind::Reload:
      // Loading alone is not enough: SetUp's two frames build the scene and run its Start hooks,
      // so the next command finds it ready.
      engine_.scenes().LoadScene(engine_.scenes().activeScene().name());
      SetUp();
      return Done("reload");
    // Only sets the flag. The reading loops test it before the next line, so this answer still
    // goes out.
    case CommandKind::Quit: quit_ = true; return Done("quit");
  }
  // Each CommandKind has a case above that returns; a new kind added without one would end here.
  return Error("unhandled command");
}

// Press and release are both given before the single frame runs, unlike in DragAt. `command` is
// the name to answer with, since tap-screw shares this path.
Json Automation::TapAt(glm::vec2 point, std::string_view command) {
  engine::Input* input = engine::Input::Find();
  if (!input) return Error(std::string(command) + ": the engine has no input module");
  input->PressAtWorld({point, 0.0f});
  input->Release();
  Frames(1);
  return Done(command);
}

// Takes 12 frames: one for the press, ten for the moves and one for the release, so the game meets
// the drag as separate steps rather than one jump.
Json Automation::DragAt(glm::vec2 point, glm::vec2 by) {
  constexpr int kDragFrames = 10;
  engine::Input* input = engine::Input::Find();
  if (!input) return Error("drag: the engine has no input module");
  input->PressAtWorld({point, 0.0f});
  Frames(1);
  for (int k = 1; k <= kDragFrames; ++k) {
    // Each position is worked out from the start, so rounding does not build up and the last step
    // lands on point + by. With a `by` of (5, 0) the finger moves 0.5 per frame.
    input->MoveToWorld({point + by * (static_cast<float>(k) / kDragFrames), 0.0f});
    Frames(1);
  }
  input->Release();
  Frames(1);
  return Done("drag");
}

Json Automation::Settle() {
  const std::int64_t limit = FramesFor(kSettleLimitSeconds);
  std::int64_t n = 0;
  // The test comes before each frame, so a puzzle already at rest runs none. With a 0.02 s step
  // the limit is 500 frames.
  while (n < limit && !IsSettled()) {
    Frames(1);
    ++n;
  }
  Json answer = Done("settle");
  // Asked again because the loop may have ended at the limit. That is still an "ok" answer, with
  // "settled" false, so a caller has to read this field.
  answer["settled"] = IsSettled();
  return answer;
}

Json Automation::Press(const std::string& name) {
  engine::Button* button = nullptr;
  bool named = false;
  // Returning true goes on to the next object. An object with the right name but no usable button
  // does not end the search, since another may share the name; `named` keeps the two failures
  // apart in the error.
  engine_.ForEachObject(
      [&](engine::GameObject& object) {
        if (object.name != name) return true;
        named = true;
        button = ButtonIn(object);
        return button == nullptr;
      },
      false);
  if (!button)
    return Error(named ? "press: no interactable button on or under '" + name + "'"
                       : "press: no active object named '" + name + "'");
  // Calls the listeners directly, with no pointer input and no frame. Whatever they leave for a
  // later frame needs a wait or settle before it shows in a dump.
  button->onClick.Invoke();
  return Done("press");
}

Json Automation::Click(const std::string& name) {
  engine::Input* input = engine::Input::Find();
  if (!input) return Error("click: the engine has no input module");
  const engine::Button* button = FindNamedButton(name);
  // A button takes precedence; a text field is looked for only when no button has the name. A
  // field without a RectTransform has no centre to press and is reported as not found.
  const engine::InputField* field = button ? nullptr : FindTextField(name);
  const engine::RectTransform* fieldRect = field ? field->GetComponent<engine::RectTransform>() : nullptr;
  if (!button && !fieldRect)
    return Error("click: no active button or text field named '" + name +
                 "'; see \"buttons\" and \"text_fields\" in a dump");
  const glm::vec2 centre = button ? ScreenRectOf(*button).center() : engine::ScreenBox(*fieldRect).center();
  // The same hit tests the press meets at the next frame start, on the same layout.
  bool onUi = false;
  const engine::GameObject* target = PressTargetAt(centre, onUi);
  // The path is turned into text before the frame runs, because the click may destroy or move the
  // object it describes.
  const Json took = target ? Json(PathOf(*target)) : Json(nullptr);
  // A field counts as reached when the UI object hit belongs to its hierarchy. `field` is set
  // whenever `button` is null here, and testing `target` first guards the call on it.
  const bool reached =
      button ? Reachable(*button) : onUi && target && target->transform().IsChildOf(field->transform());
  // The press is made even when the target is not reached, so whatever covers it reacts as it
  // would to a finger.
  input->PressAt(centre);
  input->Release();
  Frames(1);
  Json answer = Done("click");
  answer["took"] = took;
  answer["ui"] = onUi;
  answer["reached"] = reached;
  return answer;
}

Json Automation::SetPref(const Command& c) {
  engine::PreferenceStore& store = engine_.prefs();
  // Runs no frame: the answer carries the clock as it stood before the command.
  switch (c.prefKind) {
    case PrefKind::Int: store.SetInt(c.name, c.intValue); break;
    case PrefKind::Float: store.SetFloat(c.name, c.floatValue); break;
    case PrefKind::Text: store.SetString(c.name, c.text); break;
  }
  Json answer = Done("set-pref");
  // Stored in memory either way; "saved" says whether it also reached the store's file.
  answer["saved"] = store.persistent() && store.unsavedChanges() == 0;
  return answer;
}

Json Automation::TypeText(const std::string& text) {
  engine::Input* input = engine::Input::Find();
  if (!input) return Error("type: the engine has no input module");
  const engine::UiSystem* ui = engine::UiSystem::Find();
  // Refused rather than sent with no field to receive it. The click that gives a field the
  // keyboard has already run its frame by the time the next command arrives.
  if (!ui || !ui->focused())
    return Error("type: no text field has the keyboard; click one first (see \"text_fields\" in a dump)");
  input->TypeText(text);
  Frames(1);
  return Done("type");
}

// Unlike TypeText, asks for no focused field, so a key such as back can be sent at any time.
Json Automation::PressKey(engine::Key key) {
  engine::Input* input = engine::Input::Find();
  if (!input) return Error("key: the engine has no input module");
  input->PressKey(key);
  Frames(1);
  return Done("key");
}

void ServeCommands(Automation& automation, std::istream& in, std::ostream& out) {
  // quit is tested before getline, so the loop does not wait for another line after it. A blank
  // line gets an error answer, which keeps answers matched one to one with lines, and the flush
  // lets a waiting reader see each at once.
  std::string line;
  // Answers can quote scene texts; whatever they hold, each line stays valid JSON.
  while (!automation.quit() && std::getline(in, line))
    out << automation.Execute(line).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
}

void PlayScript(Automation& automation, std::istream& in) {
  std::string line;
  // The count also advances for lines passed over, so a warning gives the line's real place in the
  // script, starting from 1.
  for (int number = 1; !automation.quit() && std::getline(in, line); ++number) {
    // Leading blanks are allowed before '#', and a line holding only a carriage return counts as
    // blank.
    const auto start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#') continue;
    const Json answer = automation.Execute(line);
    if (answer.contains("error"))
      spdlog::warn("PlayScript: line {} ('{}') refused: {}", number, line, answer["error"].get<std::string>());
    else
      spdlog::debug("PlayScript: line {}: {}", number, answer.dump());
  }
}
