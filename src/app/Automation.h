#pragma once
// Headless automation: one text command per line, each answered by one JSON object. The
// commands drive the engine the way a player and a test would (taps at world points or on
// named screws, button presses, waits on the fixed step) and read the state as JSON
// (see StateDump.h). Used by `--stdin` and `--script` and by the tests.
//
//   dump                           the state now
//   wait S                         run S seconds of game time (0 to 3600)
//   tap X Y                        press and release at world point X, Y, then one frame
//   tap-screw NAME                 the same at that screw's current position
//   drag X Y DX DY                 press at world point X, Y, move by DX, DY over 10 frames, release
//   press NAME                     call the listeners of the button on (or under) the active
//                                  object NAME, whatever covers it
//   click NAME                     press and release at the centre of the button NAME (a name
//                                  from "buttons" in a dump) or of the text field NAME (from
//                                  "text_fields"), as a finger would: whatever lies
//                                  on top there takes it. Answers what took it ("took", "ui")
//                                  and whether that was the button ("reached"), then one frame
//   settle                         run until the puzzle is at rest (IsSettled), at most 10 s
//   type TEXT                      type TEXT (the rest of the line) into the text field that
//                                  has the keyboard (a click on a field gives it), then one frame
//   key enter|backspace|back       press that key, then one frame
//   set-pref KEY int|float|text V  store a value (a text is the rest of the line)
//   reload                         load the active scene again and set it up
//   quit                           answer and stop taking commands

#include <cstdint>
#include <glm/glm.hpp>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/PointerEvent.h"

namespace engine {
class Engine;
}

enum class CommandKind { Dump, Wait, Tap, Drag, TapScrew, Press, Click, Type, Key, Settle, SetPref, Reload, Quit };
enum class PrefKind { Int, Float, Text };

struct Command {
  CommandKind kind = CommandKind::Dump;
  double seconds = 0;         // Wait
  glm::vec2 point{0.0f};      // Tap, Drag: where the press goes
  glm::vec2 by{0.0f};         // Drag: how far the finger moves
  std::string name;           // TapScrew, Press, Click: the object; SetPref: the key
  PrefKind prefKind = PrefKind::Int;
  std::int32_t intValue = 0;  // SetPref int
  float floatValue = 0.0f;    // SetPref float
  std::string text;           // SetPref text, Type
  engine::Key key = engine::Key::Enter;  // Key
};

// A parsed line: the command, or why the line was refused.
struct ParsedCommand {
  std::optional<Command> command;
  std::string error;
};

// Parses one command line. Pure: touches no engine.
ParsedCommand ParseCommand(std::string_view line);

// The longest `wait` and the longest `settle`, in game seconds.
inline constexpr double kMaxWaitSeconds = 3600.0;
inline constexpr double kSettleLimitSeconds = 10.0;

// Runs commands on `engine`, one frame of `step` seconds at a time. Holds references
// only: the engine must outlive it. Main thread, between frames.
class Automation {
 public:
  Automation(engine::Engine& engine, float step);

  // Parses and runs one line and gives its answer: the state for `dump`, {"error": ...}
  // for a line that is refused or cannot be carried out, else {"ok": <command>, "frame",
  // "time"} (and "settled" for `settle`). Never throws.
  nlohmann::ordered_json Execute(std::string_view line);
  // Runs a parsed command; the answer is as for Execute.
  nlohmann::ordered_json Run(const Command& command);

  // Runs the frames that set a freshly loaded scene up: its build at the end of the first,
  // the Start hooks in the second.
  void SetUp();
  // Whether `quit` has been run.
  bool quit() const { return quit_; }

 private:
  void Frames(std::int64_t n);
  std::int64_t FramesFor(double seconds) const;
  nlohmann::ordered_json Done(std::string_view command) const;
  nlohmann::ordered_json TapAt(glm::vec2 point, std::string_view command);
  nlohmann::ordered_json DragAt(glm::vec2 point, glm::vec2 by);
  nlohmann::ordered_json Settle();
  nlohmann::ordered_json Press(const std::string& name);
  nlohmann::ordered_json Click(const std::string& name);
  nlohmann::ordered_json SetPref(const Command& command);
  nlohmann::ordered_json TypeText(const std::string& text);
  nlohmann::ordered_json PressKey(engine::Key key);

  engine::Engine& engine_;
  float step_;
  bool quit_ = false;
};

// Whether the puzzle is at rest: no screw lifted or flying, and either a panel ending the
// level is shown or the current box is wired, in its place and not about to close (the
// next box in its place too). True outside a gameplay scene and for a level not loaded.
// Callable between frames.
bool IsSettled();

// Answers each line of `in` with one line of JSON on `out`, flushed, until `quit` or the
// end of `in`.
void ServeCommands(Automation& automation, std::istream& in, std::ostream& out);

// Runs the commands of a script, one per line; blank lines and lines starting with '#'
// are passed over. Answers go to the debug log and refusals to a warning naming the line;
// the script goes on after them and stops at `quit`.
void PlayScript(Automation& automation, std::istream& in);
