/*
 * Turns parsed JSON into a `ParsedLevel`, or throws a `LevelFault` with the path of the first bad
 * field. `ReadLevel` drives it: the level-wide flags and hole radius come first because later
 * readers depend on them, then boxes, boards, screws and free holes. A `Field` carries each value
 * with its path, an `Object` refuses unknown keys, and small typed readers check kind and range.
 * Boards and screws share one name table. Screws find their board by name at once, while links
 * between screws wait until all of them are read.
 */
#include "puzzle/LevelParse.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/physics/ConvexSplit.h"
#include "puzzle/LevelFault.h"
#include "puzzle/LevelGeometry.h"
#include "puzzle/LevelLoader.h"

namespace {

using nlohmann::json;

// Far beyond any board, yet small enough that no sum of coordinates loses its meaning.
constexpr double kCoordinateLimit = 20.0;
constexpr std::size_t kMaxNameLength = 64;
// One row of holes across the screen.
constexpr int kMaxWaitingSlots = 7;
// Caps only the default of `open`; a file that states `open` may go up to its number of slots.
constexpr int kMaxOpenAtStart = 5;
// Every box is wired with slots 0 and 1; the first box, and any later box when the box
// booster shows it beside the current one, is wired for at most four slots.
constexpr int kMinBoxCapacity = 2;
constexpr int kMaxBoxCapacity = 4;
// Orders 0 to 25 fall in the five depth bands; hand-authored layers may go higher.
constexpr int kMaxBandedOrder = 25;
// Wider limit for levels with `Islayer`, where each board names its physics layer and the order
// need not pick one.
constexpr int kMaxLayeredOrder = 999;
constexpr int kDefaultIceLayers = 3;
constexpr int kMaxIceLayers = 5;
constexpr int kMaxBombMoves = 99;
constexpr double kMinCountdown = 10;
constexpr double kMaxCountdown = 3600;
constexpr double kMinHoleRadius = 0.1;
constexpr double kMaxHoleRadius = 1.0;

// Matched exactly, case included. The refusal text in `ReadBoard` spells out the same range, so
// change both together.
constexpr std::string_view kBoardLayers[] = {"Board", "Board_1", "Board_2", "Board_3", "Board_4", "Board_5"};
// The 4.5 is plain text here, while `InBoardArea` tests against `kBoardAreaHalfSize`; the two must
// be kept in step.
constexpr const char* kOutsideArea = "lies outside the board area (x and y must be within -4.5 to 4.5)";

// A JSON value and the path that leads to it.
struct Field {
  // Not owned: it points into the tree given to `ReadLevel`, which must outlive every `Field`,
  // including those kept in `ScrewLinks`.
  const json* node;
  std::string path;

  const json& value() const { return *node; }
  // Being noreturn lets value-returning readers such as `ReadScrewColor` end in this call without
  // a return statement.
  [[noreturn]] void Fail(std::string what) const { throw LevelFault{path, std::move(what)}; }
  // Does no bounds check, so the caller must first know that the node is an array longer than `i`.
  // Item 4 of `screws` gets the path `screws[4]`.
  Field Item(std::size_t i) const { return {&(*node)[i], fmt::format("{}[{}]", path, i)}; }
};

// The members of one JSON object. A key that is not in `known` is refused, so a misspelt
// field cannot pass unnoticed as a default.
class Object {
 public:
  // Runs before any member is read, so an unknown key is reported ahead of a missing or bad one in
  // the same object.
  Object(const Field& field, std::initializer_list<std::string_view> known) : field_(field) {
    if (!field.value().is_object()) field.Fail("must be an object { ... }");
    for (auto it = field.value().begin(); it != field.value().end(); ++it) {
      if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
      std::string list;
      for (std::string_view k : known) list += fmt::format("{}{}", list.empty() ? "" : ", ", k);
      throw LevelFault{Child(it.key()), "unknown field; the fields here are " + list};
    }
  }

  // Empty only when the key is absent. A key set to null is found, and then fails the type check
  // of its reader.
  std::optional<Field> Find(std::string_view key) const {
    const auto it = field_.value().find(key);
    if (it == field_.value().end()) return std::nullopt;
    return Field{&*it, Child(key)};
  }
  // A missing key has no node to build a `Field` on, so the fault is thrown with the path the key
  // would have had.
  Field Get(std::string_view key) const {
    if (auto found = Find(key)) return *found;
    throw LevelFault{Child(key), "required field is missing"};
  }
  // The root's path is empty, so its members are plain `boards`, not `.boards`; deeper ones join
  // with a dot, as in `screws[4].board`.
  std::string Child(std::string_view key) const {
    return field_.path.empty() ? std::string(key) : fmt::format("{}.{}", field_.path, key);
  }

 private:
  // A copy, not a reference, because `ReadLevel` passes a temporary `Field` that is gone once the
  // constructor ends.
  Field field_;
};

bool Bool(const Field& f) {
  if (!f.value().is_boolean()) f.Fail("must be true or false");
  return f.value().get<bool>();
}

// Takes whole and fractional numbers, both limits included. NaN compares false with either limit,
// so finiteness needs its own test.
double Number(const Field& f, double lo, double hi) {
  if (!f.value().is_number()) f.Fail("must be a number");
  const double v = f.value().get<double>();
  if (!std::isfinite(v) || v < lo || v > hi) f.Fail(fmt::format("{} is outside {} to {}", f.value().dump(), lo, hi));
  return v;
}

// A number written as 3.0 is stored as floating point and refused, even though its value is whole.
int Integer(const Field& f, int lo, int hi) {
  if (!f.value().is_number_integer()) f.Fail("must be a whole number");
  // Unsigned values are clamped before the cast: 18446744073709551615 would otherwise turn into
  // -1, while the clamped value stays huge and fails the upper limit.
  const std::int64_t v = f.value().is_number_unsigned()
                             ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                                   f.value().get<std::uint64_t>(), std::numeric_limits<std::int64_t>::max()))
                             : f.value().get<std::int64_t>();
  // Compared in 64 bits before narrowing; as an int, 4294967298 would become 2 and could pass as a
  // box capacity.
  if (v < lo || v > hi) f.Fail(fmt::format("{} is outside {} to {}", f.value().dump(), lo, hi));
  return static_cast<int>(v);
}

std::string Text(const Field& f) {
  if (!f.value().is_string()) f.Fail("must be a text \"...\"");
  return f.value().get<std::string>();
}

// Both limits are inclusive. Callers run this before `Item`, which relies on the array check, and
// an overlong list is refused before its entries are read.
void List(const Field& f, std::size_t min, std::size_t max) {
  if (!f.value().is_array()) f.Fail("must be a list [ ... ]");
  if (f.value().size() < min || f.value().size() > max)
    f.Fail(fmt::format("has {} entries; {} to {} are allowed", f.value().size(), min, max));
}

// Checks only the wide coordinate limit, since outline and hole points are relative to their
// board; callers test the board area once world positions are known.
glm::vec2 Point(const Field& f) {
  if (!f.value().is_array() || f.value().size() != 2) f.Fail("must be a point [x, y]");
  return {static_cast<float>(Number(f.Item(0), -kCoordinateLimit, kCoordinateLimit)),
          static_cast<float>(Number(f.Item(1), -kCoordinateLimit, kCoordinateLimit))};
}

std::vector<glm::vec2> Points(const Field& f, std::size_t min, std::size_t max) {
  List(f, min, max);
  std::vector<glm::vec2> out;
  for (std::size_t i = 0; i < f.value().size(); ++i) out.push_back(Point(f.Item(i)));
  return out;
}

// The slack keeps a corner that lies on the edge from being refused over float rounding after its
// board is rotated.
bool InBoardArea(glm::vec2 p) {
  return std::abs(p.x) <= kBoardAreaHalfSize + kGeometrySlack && std::abs(p.y) <= kBoardAreaHalfSize + kGeometrySlack;
}

ScrewColor ReadScrewColor(const Field& f) {
  const std::string name = Text(f);
  if (auto color = ScrewColorFromName(name)) return *color;
  f.Fail(fmt::format("unknown colour {}; the colours are Yellow, Red, Purple, Pink, Orange, Green, Blue, Sb",
                     Quoted(name)));
}

engine::Color ReadBoardColor(const Field& f) {
  const std::string text = Text(f);
  std::uint32_t value = 0;
  const char* end = text.data() + text.size();
  // The length test comes first, so the first character and the digits after it exist. The cast
  // matters because `isxdigit` is undefined for negative char values.
  const bool parsed = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                      std::all_of(text.begin() + 1, text.end(),
                                  [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }) &&
                      std::from_chars(text.data() + 1, end, value, 16).ptr == end;
  if (!parsed) f.Fail(fmt::format("{} is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"", Quoted(text)));
  // Without alpha digits the board keeps the opacity that `BoardData` starts with.
  if (text.size() == 7) return engine::Color::FromHex(value, BoardData{}.color.a);
  // Alpha is the lowest byte: `#FF800080` gives the colour 0xFF8000 and the alpha 128/255, about
  // 0.5.
  return engine::Color::FromHex(value >> 8, static_cast<float>(value & 0xFF) / 255.0f);
}

// Names are unique across boards and screws: both become scene objects found by name.
class NameTable {
 public:
  std::string Read(const Field& f, const std::string& owner) {
    std::string name = Text(f);
    if (name.empty() || name.size() > kMaxNameLength)
      f.Fail(fmt::format("a name needs 1 to {} characters", kMaxNameLength));
    // `emplace` leaves an existing entry alone, so on a clash `it->second` is still the path of
    // the first holder, such as `boards[0]`.
    const auto [it, added] = owners_.emplace(name, owner);
    if (!added) f.Fail(fmt::format("{} is already the name of {}", Quoted(name), it->second));
    return name;
  }

 private:
  std::map<std::string, std::string, std::less<>> owners_;
};

WaitingRowData ReadWaitingRow(const Field& f) {
  const Object o(f, {"slots", "open"});
  WaitingRowData row;
  if (auto slots = o.Find("slots")) row.slots = Integer(*slots, 1, kMaxWaitingSlots);
  // Needs `slots` settled first: 3 slots open all 3, 7 slots open 5. An explicit `open` then
  // replaces this default.
  row.open = std::min(kMaxOpenAtStart, row.slots);
  if (auto open = o.Find("open")) row.open = Integer(*open, 1, row.slots);
  return row;
}

BoxData ReadBox(const Field& f) {
  const Object o(f, {"screwColor", "capacity", "starSlots"});
  BoxData box;
  box.screwColor = ReadScrewColor(o.Get("screwColor"));
  box.capacity = Integer(o.Get("capacity"), kMinBoxCapacity, kMaxBoxCapacity);
  if (auto stars = o.Find("starSlots")) {
    // `capacity` must be read before this, as it bounds both the count and the slot numbers: a box
    // of 3 takes up to 3 entries, each from 0 to 2.
    List(*stars, 0, static_cast<std::size_t>(box.capacity));
    for (std::size_t i = 0; i < stars->value().size(); ++i) {
      const Field item = stars->Item(i);
      const int slot = Integer(item, 0, box.capacity - 1);
      // A repeated slot would also upset `CheckColourTotals`, which takes the plain slots to be
      // the capacity minus the number of star entries.
      if (std::find(box.starSlots.begin(), box.starSlots.end(), slot) != box.starSlots.end())
        item.Fail(fmt::format("slot {} is listed twice", slot));
      box.starSlots.push_back(slot);
    }
    std::sort(box.starSlots.begin(), box.starSlots.end());
  }
  return box;
}

// The outline must be a polygon the board's collider can be built from, with every corner
// in the board area; it is kept counter-clockwise.
void CheckOutline(const Field& f, BoardData& board) {
  // Only the split's error is used here; `CheckOverlaps` splits the outline again when it needs
  // the pieces.
  const engine::ConvexSplit split = engine::SplitIntoConvex(board.outline);
  if (!split.error.empty()) f.Fail("is not a simple polygon of at least 3 corners: " + split.error);
  // Uses the board's position and rotation, so `ReadBoard` must have set both before calling.
  const std::vector<glm::vec2> world = WorldOutline(board);
  for (std::size_t i = 0; i < world.size(); ++i)
    if (!InBoardArea(world[i])) f.Item(i).Fail(kOutsideArea);
  // Must stay last: until the reversal, corner `i` matches entry `i` of the file, which the fault
  // path above depends on.
  if (engine::SignedArea2(board.outline) < 0) std::reverse(board.outline.begin(), board.outline.end());
}

// Works in the board's own coordinates, since moving and turning a board changes no distance.
// Holes may touch: with radius 0.25, centres need to be 0.5 apart, less the slack. An overlap is
// reported at the later hole of the pair.
void CheckHoles(const Field& f, const BoardData& board, float radius) {
  for (std::size_t i = 0; i < board.holes.size(); ++i) {
    const Field item = f.Item(i);
    if (!CircleInside(board.outline, board.holes[i], radius))
      item.Fail(fmt::format("the hole (radius {}) does not fit inside the board's outline", radius));
    for (std::size_t k = 0; k < i; ++k)
      if (glm::distance(board.holes[i], board.holes[k]) < 2 * radius - kGeometrySlack)
        item.Fail(fmt::format("overlaps holes[{}]", k));
  }
}

// `level` must already hold `Islayer` and `holeRadius`; its other fields are not consulted.
BoardData ReadBoard(const Field& f, const LevelData& level, NameTable& names, bool& holesGiven) {
  const Object o(
      f, {"name", "outline", "position", "rotation", "sortingOrder", "color", "holes", "glass", "physicsLayer"});
  BoardData board;
  board.name = names.Read(o.Get("name"), f.path);
  const Field outline = o.Get("outline");
  board.outline = Points(outline, 3, kMaxOutlinePoints);
  if (auto position = o.Find("position")) board.position = Point(*position);
  if (auto rotation = o.Find("rotation")) board.rotation = static_cast<float>(Number(*rotation, -360, 360));
  board.sortingOrder = Integer(o.Get("sortingOrder"), 0, level.Islayer ? kMaxLayeredOrder : kMaxBandedOrder);
  if (auto color = o.Find("color")) board.color = ReadBoardColor(*color);
  if (auto glass = o.Find("glass")) board.glass = Bool(*glass);
  if (level.Islayer) {
    // Required here, so `CheckOverlaps` can read `physicsLayer` without testing it when `Islayer`
    // is true.
    const Field layer = o.Get("physicsLayer");
    const std::string name = Text(layer);
    if (std::find(std::begin(kBoardLayers), std::end(kBoardLayers), name) == std::end(kBoardLayers))
      layer.Fail(fmt::format("{} is not a board layer (Board, Board_1 ... Board_5)", Quoted(name)));
    board.physicsLayer = name;
  } else if (auto layer = o.Find("physicsLayer")) {
    layer->Fail("is read only when the level's Islayer is true; otherwise the sortingOrder picks the layer");
  }
  CheckOutline(outline, board);
  const auto holes = o.Find("holes");
  // An empty list still counts as given: `PlaceScrews` then refuses any screw on this board,
  // whereas with no list the screws make the holes.
  holesGiven = holes.has_value();
  if (holes) {
    board.holes = Points(*holes, 0, kMaxLevelHoles);
    CheckHoles(*holes, board, level.holeRadius);
  }
  return board;
}

// Names of other screws, resolved once every screw is known.
struct ScrewLinks {
  // Whole fields are kept rather than names, so a link that fails later can still be reported at
  // its own path.
  std::optional<Field> goldenLock;
  std::optional<Field> rope;
};

// `boards` maps each name to its index in `level.boards` and must be complete, as an unknown name
// is refused at once.
ScrewData ReadScrew(const Field& f, const std::map<std::string, std::size_t, std::less<>>& boards, NameTable& names,
                    ScrewLinks& links) {
  const Object o(f, {"name", "screwColor", "position", "board", "IsStar", "Isice", "iceLayers", "Islock", "DefaultLock",
                     "isBomb", "remainmove", "IsGoldenKey", "ScrewGoldenLock", "rope"});
  ScrewData screw;
  screw.name = names.Read(o.Get("name"), f.path);
  screw.screwColor = ReadScrewColor(o.Get("screwColor"));
  const Field position = o.Get("position");
  screw.position = Point(position);
  if (!InBoardArea(screw.position)) position.Fail(kOutsideArea);
  const Field board = o.Get("board");
  const std::string boardName = Text(board);
  const auto it = boards.find(boardName);
  if (it == boards.end()) board.Fail("no board named " + Quoted(boardName));
  screw.board = it->second;

  // An absent flag counts as false; one that is present must be a real boolean.
  const auto flag = [&](std::string_view key) {
    const auto v = o.Find(key);
    return v && Bool(*v);
  };
  // An obstacle's detail without its flag would be ignored in play: refuse it.
  const auto detail = [&](std::string_view key, std::string_view flagKey, bool flagSet) {
    auto v = o.Find(key);
    if (v && !flagSet) v->Fail(fmt::format("is read only when {} is true", flagKey));
    return v;
  };
  // Returns the fault for the caller to throw, because a missing key has no `Field` to fail on.
  const auto required = [&](std::string_view key, std::string_view flagKey) -> LevelFault {
    return {o.Child(key), fmt::format("required when {} is true", flagKey)};
  };
  screw.IsStar = flag("IsStar");
  screw.Isice = flag("Isice");
  // Set before `iceLayers` is looked up, so a frozen screw without that key gets 3 layers and a
  // given value overrides it.
  if (screw.Isice) screw.iceLayers = kDefaultIceLayers;
  if (auto layers = detail("iceLayers", "Isice", screw.Isice)) screw.iceLayers = Integer(*layers, 1, kMaxIceLayers);
  screw.Islock = flag("Islock");
  if (auto lock = detail("DefaultLock", "Islock", screw.Islock)) screw.DefaultLock = Bool(*lock);
  screw.isBomb = flag("isBomb");
  const auto moves = detail("remainmove", "isBomb", screw.isBomb);
  // Unlike ice, a bomb has no default count, so its flag alone is refused.
  if (screw.isBomb && !moves) throw required("remainmove", "isBomb");
  if (moves) screw.remainmove = Integer(*moves, 1, kMaxBombMoves);
  screw.IsGoldenKey = flag("IsGoldenKey");
  // Not resolved yet, because the screw it names may come later in the file.
  links.goldenLock = detail("ScrewGoldenLock", "IsGoldenKey", screw.IsGoldenKey);
  if (screw.IsGoldenKey && !links.goldenLock) throw required("ScrewGoldenLock", "IsGoldenKey");
  links.rope = o.Find("rope");
  return screw;
}

std::size_t ScrewNamed(const Field& f, const LevelData& level, std::size_t self) {
  const std::string name = Text(f);
  // The first match is the only one, since `NameTable` keeps names unique. A board's name is not
  // found here, although boards share that table.
  for (std::size_t i = 0; i < level.screws.size(); ++i) {
    if (level.screws[i].name != name) continue;
    if (i == self) f.Fail("names the screw itself");
    return i;
  }
  f.Fail("no screw named " + Quoted(name));
}

void ResolveLinks(LevelData& level, const std::vector<ScrewLinks>& links) {
  // For each screw, the index of the screw whose key opens it; a second key for the same target is
  // caught here.
  std::vector<std::optional<std::size_t>> keyOf(level.screws.size());
  for (std::size_t i = 0; i < level.screws.size(); ++i) {
    if (const auto& f = links[i].goldenLock) {
      const std::size_t target = ScrewNamed(*f, level, i);
      if (keyOf[target])
        f->Fail(fmt::format("{} is already locked by the key of screws[{}]; a golden lock has one key",
                            Quoted(level.screws[target].name), *keyOf[target]));
      keyOf[target] = i;
      level.screws[i].ScrewGoldenLock = target;
    }
    if (const auto& f = links[i].rope) level.screws[i].rope = ScrewNamed(*f, level, i);
  }
  // Needs a loop of its own, as a partner's rope may be resolved after this screw's. If screw 0
  // names 1 while 1 and 2 name each other, screw 0 is refused. A partner with no rope is refused
  // too, so ropes join screws strictly in pairs.
  for (std::size_t i = 0; i < level.screws.size(); ++i) {
    const auto partner = level.screws[i].rope;
    if (partner && level.screws[*partner].rope != i)
      links[i].rope->Fail(fmt::format("{} does not name {} back as its rope partner",
                                      Quoted(level.screws[*partner].name), Quoted(level.screws[i].name)));
  }
}

// The whole of a free hole lies in the board area, as a screw's hole lies on its board.
std::vector<glm::vec2> ReadFreeHoles(const Field& f, float radius) {
  std::vector<glm::vec2> holes = Points(f, 1, kMaxLevelHoles);
  for (std::size_t i = 0; i < holes.size(); ++i) {
    if (!InBoardArea(holes[i])) f.Item(i).Fail(kOutsideArea);
    // The centre passed above; now the rim is tested. With a half size of 4.5 and radius 0.5,
    // neither coordinate may exceed 4.0 in size, beyond the slack.
    if (std::max(std::abs(holes[i].x), std::abs(holes[i].y)) + radius > kBoardAreaHalfSize + kGeometrySlack)
      f.Item(i).Fail(fmt::format("the hole (radius {}) reaches outside the board area (-4.5 to 4.5)", radius));
    for (std::size_t k = 0; k < i; ++k)
      if (glm::distance(holes[i], holes[k]) < 2 * radius - kGeometrySlack)
        f.Item(i).Fail(fmt::format("overlaps freeHoles[{}]", k));
  }
  return holes;
}

}  // namespace

ParsedLevel ReadLevel(const json& root) {
  // Tested ahead of `Object` so the message speaks of the whole file; the path is empty, as no
  // field is at fault.
  if (!root.is_object()) throw LevelFault{"", "a level file must hold one JSON object { ... }"};
  const Object o(Field{&root, ""}, {"ishardlevel", "Islayer", "ischellengemode", "TimerInterval", "holeRadius",
                                    "waitingRow", "boxes", "boards", "screws", "freeHoles"});
  ParsedLevel parsed;
  LevelData& level = parsed.level;
  if (auto f = o.Find("ishardlevel")) level.ishardlevel = Bool(*f);
  // Must precede the boards: it decides their highest `sortingOrder` and whether they need a
  // `physicsLayer`.
  if (auto f = o.Find("Islayer")) level.Islayer = Bool(*f);
  if (auto f = o.Find("ischellengemode")) level.ischellengemode = Bool(*f);
  if (auto f = o.Find("TimerInterval"))
    level.TimerInterval = static_cast<float>(Number(*f, kMinCountdown, kMaxCountdown));
  // Must precede boards and free holes, whose fit and overlap checks use this radius.
  if (auto f = o.Find("holeRadius")) level.holeRadius = static_cast<float>(Number(*f, kMinHoleRadius, kMaxHoleRadius));
  if (auto f = o.Find("waitingRow")) level.waitingRow = ReadWaitingRow(*f);

  const Field boxes = o.Get("boxes");
  List(boxes, 1, kMaxLevelBoxes);
  for (std::size_t i = 0; i < boxes.value().size(); ++i) level.boxes.push_back(ReadBox(boxes.Item(i)));

  // One table for both loops below, so a screw cannot take a board's name either.
  NameTable names;
  std::map<std::string, std::size_t, std::less<>> boardIndex;
  const Field boards = o.Get("boards");
  List(boards, 1, kMaxLevelBoards);
  for (std::size_t i = 0; i < boards.value().size(); ++i) {
    // A local is needed because an element of `std::vector<bool>` cannot bind to the `bool&` that
    // `ReadBoard` fills.
    bool holesGiven = false;
    level.boards.push_back(ReadBoard(boards.Item(i), level, names, holesGiven));
    // Pushed once per board, keeping the same indices as `level.boards`; `PlaceScrews` looks it up
    // by a screw's board index.
    parsed.holesGiven.push_back(holesGiven);
    boardIndex[level.boards.back().name] = i;
  }

  const Field screws = o.Get("screws");
  List(screws, 1, kMaxLevelScrews);
  // Sized up front so that `links[i]` belongs to `level.screws[i]`, as `ResolveLinks` expects.
  std::vector<ScrewLinks> links(screws.value().size());
  for (std::size_t i = 0; i < screws.value().size(); ++i)
    level.screws.push_back(ReadScrew(screws.Item(i), boardIndex, names, links[i]));
  ResolveLinks(level, links);

  const auto freeHoles = o.Find("freeHoles");
  // Together with the next check, free holes are present exactly when the level is a challenge;
  // `ReadFreeHoles` also asks for at least one.
  if (freeHoles && !level.ischellengemode) freeHoles->Fail("is read only when ischellengemode is true");
  if (level.ischellengemode && !freeHoles) throw LevelFault{"freeHoles", "required when ischellengemode is true"};
  if (freeHoles) level.freeHoles = ReadFreeHoles(*freeHoles, level.holeRadius);
  return parsed;
}
