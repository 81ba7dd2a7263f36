/*
 * Turns a LevelData into JSON text by building one ordered_json tree and dumping it. WriteLevel
 * adds the top-level keys and calls a small builder for each box, board and screw. Floats pass
 * through Tidy, and links between objects, held as list indexes in memory, become names through
 * NameAt. Keys keep the order in which they are added, so moving a statement moves its key in the
 * output.
 */
#include "puzzle/LevelWriter.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/DecimalText.h"

namespace {

using nlohmann::ordered_json;

// The shortest decimal that reads back as the same float: 0.3f is written 0.3, not
// 0.30000001192092896.
double Tidy(float value) { return engine::ParseDecimal(engine::ShortestDecimal(value)).value_or(value); }

ordered_json Point(glm::vec2 p) { return ordered_json::array({Tidy(p.x), Tidy(p.y)}); }

// Starts from an explicit array, so an empty list is written as [] and not as null.
ordered_json Points(const std::vector<glm::vec2>& points) {
  ordered_json out = ordered_json::array();
  for (glm::vec2 p : points) out.push_back(Point(p));
  return out;
}

// Clamping keeps each channel within two hex digits: 0.5 gives 127.5, which lround takes to 128,
// written 80. Alpha is appended only when it differs from a default board's.
std::string Hex(const engine::Color& c) {
  const auto channel = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  std::string out = fmt::format("#{:02X}{:02X}{:02X}", channel(c.r), channel(c.g), channel(c.b));
  if (c.a != BoardData{}.color.a) out += fmt::format("{:02X}", channel(c.a));
  return out;
}

// An index equal to the list's size already counts as out of range; callers can pass it to mean
// "no such object".
template <class T>
std::string NameAt(const std::vector<T>& list, std::size_t index, const char* what) {
  if (index < list.size()) return list[index].name;
  spdlog::warn("WriteLevel: {} index {} is out of range; write levels that the loader returned", what, index);
  return {};
}

ordered_json Box(const BoxData& box) {
  ordered_json out{{"screwColor", std::string(ScrewColorName(box.screwColor))}, {"capacity", box.capacity}};
  if (!box.starSlots.empty()) out["starSlots"] = box.starSlots;
  return out;
}

ordered_json Board(const BoardData& board) {
  ordered_json out{{"name", board.name},
                   {"outline", Points(board.outline)},
                   {"position", Point(board.position)},
                   {"rotation", Tidy(board.rotation)},
                   {"sortingOrder", board.sortingOrder},
                   {"color", Hex(board.color)},
                   {"holes", Points(board.holes)}};
  if (board.glass) out["glass"] = true;
  // Tests whether a layer is set, not its value, so layer 0 is still written.
  if (board.physicsLayer) out["physicsLayer"] = *board.physicsLayer;
  return out;
}

ordered_json Screw(const LevelData& level, const ScrewData& screw) {
  ordered_json out{{"name", screw.name},
                   {"screwColor", std::string(ScrewColorName(screw.screwColor))},
                   {"position", Point(screw.position)},
                   {"board", NameAt(level.boards, screw.board, "board")}};
  if (screw.IsStar) out["IsStar"] = true;
  // The layer count goes out only with its flag; a count left on a screw without Isice is dropped.
  // The lock and bomb values below follow the same rule.
  if (screw.Isice) {
    out["Isice"] = true;
    out["iceLayers"] = screw.iceLayers;
  }
  if (screw.Islock) {
    out["Islock"] = true;
    out["DefaultLock"] = screw.DefaultLock;
  }
  if (screw.isBomb) {
    out["isBomb"] = true;
    out["remainmove"] = screw.remainmove;
  }
  if (screw.IsGoldenKey) {
    out["IsGoldenKey"] = true;
    // A key without a lock gets the index one past the last screw, so NameAt logs it and returns
    // an empty name.
    out["ScrewGoldenLock"] = NameAt(level.screws, screw.ScrewGoldenLock.value_or(level.screws.size()), "screw");
  }
  if (screw.rope) out["rope"] = NameAt(level.screws, *screw.rope, "screw");
  return out;
}

}  // namespace

std::string WriteLevel(const LevelData& level) {
  ordered_json out{
      {"ishardlevel", level.ishardlevel}, {"Islayer", level.Islayer}, {"ischellengemode", level.ischellengemode}};
  if (level.TimerInterval) out["TimerInterval"] = Tidy(*level.TimerInterval);
  out["holeRadius"] = Tidy(level.holeRadius);
  out["waitingRow"] = {{"slots", level.waitingRow.slots}, {"open", level.waitingRow.open}};
  out["boxes"] = ordered_json::array();
  for (const BoxData& box : level.boxes) out["boxes"].push_back(Box(box));
  out["boards"] = ordered_json::array();
  for (const BoardData& board : level.boards) out["boards"].push_back(Board(board));
  out["screws"] = ordered_json::array();
  for (const ScrewData& screw : level.screws) out["screws"].push_back(Screw(level, screw));
  // Outside challenge mode any free holes in the data are dropped.
  if (level.ischellengemode) out["freeHoles"] = Points(level.freeHoles);
  // Names came from parsed JSON, so they are valid UTF-8; replace keeps a hand-made one safe.
  return out.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}
