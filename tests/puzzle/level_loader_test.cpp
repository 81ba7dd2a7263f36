/*
 * Feeds the level parser and the folder reader with edited copies of one valid level, with broken
 * text, with scratch files and with the shipped levels, and checks what is refused, in which
 * words, and what is read. A refusal case edits the valid level and expects a message made of the
 * label, the JSON path and the reason. Further down, edits that stop just inside the same bounds
 * must load, so a changed limit usually touches both sides. The writer is checked by reading its
 * output back and comparing the levels. The log level is shared by the whole process, so whatever
 * mutes it has to put it back.
 */
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <cmath>
#include <functional>

#include "puzzle/LevelFixture.h"
#include "puzzle/LevelLoader.h"
#include "puzzle/LevelWriter.h"

using nlohmann::json;

namespace {

// Refusals log a warning each; the table would fill the test output with them.
class QuietLog : public ::testing::Test {
 protected:
  // spdlog's level is global, not per test. A fixture derived from this one that overrides SetUp
  // or TearDown must call these two itself, as LevelFolderTest does, or its refusals are logged
  // again or later tests stay muted.
  void SetUp() override { spdlog::set_level(spdlog::level::off); }
  // Puts back info by name, not the level that was in force before SetUp.
  void TearDown() override { spdlog::set_level(spdlog::level::info); }
};

// ---- One fault per case, each named at its JSON path ------------------------------------

struct BadCase {
  // Becomes the last part of the gtest test name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  // Gets a fresh BaseLevel for each case, so no edit can depend on what another row did.
  std::function<void(json&)> edit;
  const char* path;  // "" for the whole file
  const char* what;  // part of the message after the path
};

// gtest finds this by argument-dependent lookup when it prints a parameter. Without it a failing
// case would be shown as the raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// QuietLog brings in testing::Test and WithParamInterface adds only the parameter; deriving from
// TestWithParam as well would bring in a second Test base.
class BadLevel : public QuietLog, public ::testing::WithParamInterface<BadCase> {};

// Checks the message in two parts: it must start with the label and the exact path, and the reason
// may stand anywhere in it. A row therefore also pins which fault is reported when its edit causes
// more than one.
TEST_P(BadLevel, IsRefusedNamingFileAndField) {
  json level = BaseLevel();
  GetParam().edit(level);
  const LevelResult result = Parse(level);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.level(), nullptr);
  // An empty path adds nothing after the label. The path "boxes" gives the label, then ": boxes:
  // ", and the closing colon keeps "boxes" from matching a message about "boxes[0].capacity".
  const std::string prefix = std::string(kLabel) + ": " + (*GetParam().path ? std::string(GetParam().path) + ": " : "");
  // rfind with position 0 can match only at the very start, so this is a starts-with test that
  // does not search the rest of the message.
  EXPECT_EQ(result.error().rfind(prefix, 0), 0u) << result.error();
  EXPECT_NE(result.error().find(GetParam().what), std::string::npos) << result.error();
}

// BaseLevel as a challenge level with these free holes.
void MakeChallenge(json& j, json freeHoles) {
  // The flag and the list have to be set together: each one without the other is a fault of its
  // own, as FreeHolesOutsideChallenge and ChallengeWithoutFreeHoles show.
  j["ischellengemode"] = true;
  j["freeHoles"] = std::move(freeHoles);
}

// Rows rely on the names and indices of BaseLevel: screws a to d are 0 to 3, f is 5 and g is 6,
// and the boards low, mid and top are 0 to 2. Reordering BaseLevel breaks paths here even when the
// loader is unchanged. Where a rule needs several fields, the edit sets them all, so that the
// fault under test is the one reported.
const BadCase kBadCases[] = {
    // Types, required fields, known keys.
    {"RootNotObject", [](json& j) { j = json::array(); }, "", "must hold one JSON object"},
    {"UnknownTopField", [](json& j) { j["levelName"] = "x"; }, "levelName", "unknown field"},
    {"MisspeltScrewField", [](json& j) { j["screws"][2]["colour"] = "Red"; }, "screws[2].colour", "unknown field"},
    {"MissingBoxes", [](json& j) { j.erase("boxes"); }, "boxes", "required field is missing"},
    {"MissingScrewBoard", [](json& j) { j["screws"][2].erase("board"); }, "screws[2].board",
     "required field is missing"},
    {"BoxesNotList", [](json& j) { j["boxes"] = json::object(); }, "boxes", "must be a list"},
    {"NoBoxes", [](json& j) { j["boxes"] = json::array(); }, "boxes", "has 0 entries"},
    {"BoardNotObject", [](json& j) { j["boards"][0] = 5; }, "boards[0]", "must be an object"},
    {"FlagNotBool", [](json& j) { j["ishardlevel"] = 1; }, "ishardlevel", "true or false"},
    {"OrderAsText", [](json& j) { j["boards"][0]["sortingOrder"] = "1"; }, "boards[0].sortingOrder", "whole number"},
    {"CapacityFraction", [](json& j) { j["boxes"][1]["capacity"] = 2.5; }, "boxes[1].capacity", "whole number"},
    {"PointNotPair",
     [](json& j) {
       j["screws"][0]["position"] = {1, 2, 3};
     },
     "screws[0].position", "must be a point"},
    {"CoordinateHuge",
     [](json& j) {
       j["screws"][0]["position"] = {1e30, 0};
     },
     "screws[0].position[0]", "outside -20 to 20"},
    // Ranges.
    {"FirstBoxTooBig", [](json& j) { j["boxes"][0]["capacity"] = 5; }, "boxes[0].capacity", "5 is outside 2 to 4"},
    {"LaterBoxTooBig", [](json& j) { j["boxes"][2]["capacity"] = 5; }, "boxes[2].capacity", "5 is outside 2 to 4"},
    {"BoxTooSmall", [](json& j) { j["boxes"][1]["capacity"] = 1; }, "boxes[1].capacity", "1 is outside 2 to 4"},
    {"StarSlotOutOfBox", [](json& j) { j["boxes"][0]["starSlots"] = {3}; }, "boxes[0].starSlots[0]", "outside 0 to 2"},
    {"StarSlotTwice",
     [](json& j) {
       // The first 2 is a valid slot; the repeat is the fault, so the path names index 1.
       j["boxes"][0]["starSlots"] = {2, 2};
     },
     "boxes[0].starSlots[1]", "listed twice"},
    {"OrderBeyondBands", [](json& j) { j["boards"][0]["sortingOrder"] = 26; }, "boards[0].sortingOrder",
     "outside 0 to 25"},
    {"TooManyOpen", [](json& j) { j["waitingRow"]["open"] = 8; }, "waitingRow.open", "outside 1 to 7"},
    {"TooManySlots", [](json& j) { j["waitingRow"]["slots"] = 8; }, "waitingRow.slots", "outside 1 to 7"},
    {"NoOpenSlot", [](json& j) { j["waitingRow"]["open"] = 0; }, "waitingRow.open", "outside 1 to 7"},
    {"CountdownTooShort", [](json& j) { j["TimerInterval"] = 5; }, "TimerInterval", "outside 10 to 3600"},
    {"HoleRadiusZero", [](json& j) { j["holeRadius"] = 0; }, "holeRadius", "outside 0.1 to 1"},
    {"BombWithoutMoves", [](json& j) { j["screws"][0]["isBomb"] = true; }, "screws[0].remainmove",
     "required when isBomb"},
    {"IceLayersTooMany",
     [](json& j) {
       j["screws"][0]["Isice"] = true;
       j["screws"][0]["iceLayers"] = 9;
     },
     "screws[0].iceLayers", "outside 1 to 5"},
    // Names and references.
    {"UnknownScrewColour", [](json& j) { j["screws"][1]["screwColor"] = "Cyan"; }, "screws[1].screwColor",
     "unknown colour \"Cyan\""},
    {"ColourWrongCase", [](json& j) { j["boxes"][1]["screwColor"] = "blue"; }, "boxes[1].screwColor", "unknown colour"},
    {"ScrewPinsMissingBoard", [](json& j) { j["screws"][4]["board"] = "b9"; }, "screws[4].board",
     "no board named \"b9\""},
    {"DuplicateScrewName", [](json& j) { j["screws"][3]["name"] = "a"; }, "screws[3].name",
     "\"a\" is already the name of screws[0]"},
    {"ScrewNamedLikeBoard", [](json& j) { j["screws"][3]["name"] = "top"; }, "screws[3].name",
     "already the name of boards[2]"},
    {"DuplicateBoardName", [](json& j) { j["boards"][2]["name"] = "low"; }, "boards[2].name",
     "already the name of boards[0]"},
    {"EmptyName", [](json& j) { j["screws"][3]["name"] = ""; }, "screws[3].name", "1 to 64 characters"},
    {"RopeOneWay", [](json& j) { j["screws"][1].erase("rope"); }, "screws[0].rope", "\"b\" does not name \"a\" back"},
    {"RopeToMissingScrew", [](json& j) { j["screws"][0]["rope"] = "zz"; }, "screws[0].rope", "no screw named \"zz\""},
    {"RopeToItself", [](json& j) { j["screws"][0]["rope"] = "a"; }, "screws[0].rope", "names the screw itself"},
    {"KeyWithoutLock", [](json& j) { j["screws"][2].erase("ScrewGoldenLock"); }, "screws[2].ScrewGoldenLock",
     "required when IsGoldenKey"},
    {"LockDetailWithoutKey", [](json& j) { j["screws"][2].erase("IsGoldenKey"); }, "screws[2].ScrewGoldenLock",
     "read only when IsGoldenKey"},
    {"TwoKeysOneLock",
     [](json& j) {
       // Screw c already holds the key to d, so this second key for d is the one refused, and the
       // message points back to screws[2].
       j["screws"][4]["IsGoldenKey"] = true;
       j["screws"][4]["ScrewGoldenLock"] = "d";
     },
     "screws[4].ScrewGoldenLock", "already locked by the key of screws[2]"},
    {"KeysInARing",
     [](json& j) {
       // c opens d in BaseLevel, and now d opens c, so neither lock can be the first to go. The
       // ring is reported at screws[2], although the edit is in screws[3].
       j["screws"][3]["IsGoldenKey"] = true;
       j["screws"][3]["ScrewGoldenLock"] = "c";
     },
     "screws[2].ScrewGoldenLock", "ring"},
    {"BombMovesWithoutBomb", [](json& j) { j["screws"][0]["remainmove"] = 3; }, "screws[0].remainmove",
     "read only when isBomb"},
    {"LayerWithoutIslayer", [](json& j) { j["boards"][0]["physicsLayer"] = "Board_1"; }, "boards[0].physicsLayer",
     "read only when the level's Islayer"},
    {"IslayerWithoutLayer", [](json& j) { j["Islayer"] = true; }, "boards[0].physicsLayer",
     "required field is missing"},
    {"UnknownLayer",
     [](json& j) {
       // With Islayer on, each board must name a layer, so all of them get a known one first.
       // Otherwise the missing field on boards[0] would be reported in place of the unknown name
       // on boards[1].
       j["Islayer"] = true;
       for (auto& b : j["boards"]) b["physicsLayer"] = "Board_1";
       j["boards"][1]["physicsLayer"] = "Board_9";
     },
     "boards[1].physicsLayer", "not a board layer"},
    {"FreeHolesOutsideChallenge",
     [](json& j) {
       j["freeHoles"] = {{0, 3}};
     },
     "freeHoles", "read only when ischellengemode"},
    {"ChallengeWithoutFreeHoles", [](json& j) { j["ischellengemode"] = true; }, "freeHoles",
     "required when ischellengemode"},
    {"BadBoardColour", [](json& j) { j["boards"][0]["color"] = "brown"; }, "boards[0].color", "not a colour"},
    // Outlines and placement.
    {"OutlineTwoPoints",
     [](json& j) {
       j["boards"][2]["outline"] = {{0, 0}, {1, 0}};
     },
     "boards[2].outline", "has 2 entries; 3 to 32"},
    {"OutlineTooManyPoints",
     [](json& j) {
       // One point more than the 32 allowed. The last angle is 32 * 0.19 = 6.08, short of a full
       // turn of about 6.28, so the points do not lap themselves and the shape is a plain convex
       // polygon: only the count is wrong.
       json circle = json::array();
       for (int i = 0; i < 33; ++i) circle.push_back({std::cos(i * 0.19), std::sin(i * 0.19)});
       j["boards"][2]["outline"] = circle;
     },
     "boards[2].outline", "has 33 entries; 3 to 32"},
    {"MoreBoardsThanALevelHolds",
     [](json& j) {
       while (j["boards"].size() <= kMaxLevelBoards) j["boards"].push_back(j["boards"][0]);
     },
     "boards", "has 129 entries; 1 to 128"},
    {"OutlineCrossing",
     [](json& j) {
       // A bow tie: the edge from (-1, -1) to (1, 1) and the edge from (1, -1) to (-1, 1) cross at
       // the origin.
       j["boards"][2]["outline"] = {{-1, -1}, {1, 1}, {1, -1}, {-1, 1}};
     },
     "boards[2].outline", "not a simple polygon"},
    {"OutlineOnALine",
     [](json& j) {
       // Three different points, enough by count, but all on one line, so they enclose no area.
       j["boards"][2]["outline"] = {{-1, 0}, {0, 0}, {1, 0}};
     },
     "boards[2].outline", "not a simple polygon"},
    {"BoardOffTheArea",
     [](json& j) {
       j["boards"][2]["position"] = {4, 1.5};
     },
     "boards[2].outline[1]", "outside the board area"},
    {"ScrewOffTheArea",
     [](json& j) {
       j["screws"][0]["position"] = {0, 5};
     },
     "screws[0].position", "outside the board area"},
    {"ScrewOutsideItsBoard",
     [](json& j) {
       j["screws"][0]["position"] = {-3.2, -2};
     },
     "screws[0].position", "lies outside board \"low\""},
    {"ScrewHoleOverTheEdge",
     [](json& j) {
       // The message is the same as in the case before, but here it is about the hole and not just
       // the screw's centre: with radius 0.3 it reaches x = -3.1, beyond the end of the plate.
       j["screws"][0]["position"] = {-2.8, -2};
     },
     "screws[0].position", "lies outside board \"low\""},
    {"BoardNotTurned", [](json& j) { j["boards"][1]["rotation"] = 0; }, "screws[2].position",
     "lies outside board \"mid\""},
    {"ScrewOffTheHoles",
     [](json& j) {
       // The hole of "mid" nearest to this point stands at (0, 1.5), 0.3 away. The screw is still
       // over the board, so this reaches the hole check and not the outline check.
       j["screws"][2]["position"] = {0, 1.2};
     },
     "screws[2].position", "on none of the holes of board \"mid\""},
    {"TwoScrewsOneHole",
     [](json& j) {
       // (0, 1.5) is where c already stands, on hole 0 of "mid". The later screw of the two is the
       // one named.
       j["screws"][3]["position"] = {0, 1.5};
     },
     "screws[3].position", "same hole as screws[2]"},
    {"ScrewsOverlap",
     [](json& j) {
       j["screws"][5]["position"] = {2.0, -2};
     },
     "screws[5].position", "overlaps screws[1]"},
    {"HoleOverTheEdge",
     [](json& j) {
       j["boards"][1]["holes"][2] = {1.9, 0};
     },
     "boards[1].holes[2]", "does not fit"},
    {"HolesOverlap",
     [](json& j) {
       // Hole 0 is at (1.5, 0) in the board's own coordinates. The centres are now 0.3 apart,
       // while two holes of radius 0.3 need 0.6.
       j["boards"][1]["holes"][2] = {1.2, 0};
     },
     "boards[1].holes[2]", "overlaps holes[0]"},
    // The level as a whole.
    {"BoardNotPinned",
     [](json& j) {
       // Index 6 goes before index 4: the other way round, the screw wanted at 6 would already
       // have moved to 5. The Red counts no longer match the boxes either, so this row also pins
       // that the unpinned board is reported before the colour totals.
       auto& s = j["screws"];
       s.erase(6);
       s.erase(4);
     },
     "boards[2]", "no screw pins this board"},
    {"OverlapOnOneLayer", [](json& j) { j["boards"][1]["sortingOrder"] = 2; }, "boards[1].sortingOrder",
     "same physics layer Board_1"},
    {"OverlapDrawnTooClose", [](json& j) { j["boards"][0]["sortingOrder"] = 5; }, "boards[1].sortingOrder",
     "at least 2 apart"},
    {"OverlapOnOneHandLayer",
     [](json& j) {
       j["Islayer"] = true;
       for (auto& b : j["boards"]) b["physicsLayer"] = "Board_2";
     },
     "boards[1].physicsLayer", "same physics layer Board_2"},
    {"ColourShort", [](json& j) { j["screws"].erase(5); }, "boxes",
     "the Blue boxes have 2 plain slots but the level has 1 plain Blue screws"},
    {"StarSlotWithoutStarScrew",
     [](json& j) {
       // Three slots less one star slot leave 2 plain ones, which still match the two plain Blue
       // screws. Only the star slot is left without a screw.
       j["boxes"][1] = {{"screwColor", "Blue"}, {"capacity", 3}, {"starSlots", {2}}};
     },
     "boxes", "the Blue boxes have 1 star slots but the level has 0 Blue star screws"},
    {"StarScrewWithoutStarSlot", [](json& j) { j["screws"][6]["IsStar"] = true; }, "boxes",
     "Red boxes have 4 plain slots"},
    {"ColourWithoutBox", [](json& j) { j["screws"][5]["screwColor"] = "Green"; }, "screws[5].screwColor",
     "no box takes Green screws"},
    // Obstacles no play gets past, and free holes no play can use.
    {"BombBeforeRopedIce",
     [](json& j) {
       // Five layers of ice keep b in place for five moves, so it can be taken on move 6 at the
       // earliest. The rope makes a wait for b, and a's bomb goes off on move 1. With remainmove 6
       // the same level loads, as a later test shows.
       j["screws"][0]["isBomb"] = true;
       j["screws"][0]["remainmove"] = 1;
       j["screws"][1]["Isice"] = true;
       j["screws"][1]["iceLayers"] = 5;
     },
     "screws[0].rope", "goes off on move 1 but the rope lifts its screw only together with \"b\", which cannot be "
     "taken before move 6"},
    {"BombUnderItsOwnIce",
     [](json& j) {
       // Three layers put the first chance on move 4, one move after the bomb. This and the
       // accepted case with remainmove 4 fix the bound from both sides.
       j["screws"][5]["Isice"] = true;
       j["screws"][5]["iceLayers"] = 3;
       j["screws"][5]["isBomb"] = true;
       j["screws"][5]["remainmove"] = 3;
     },
     "screws[5].remainmove", "goes off on move 3 but its screw cannot be taken before move 4"},
    {"BombBehindItsClosedLock",
     [](json& j) {
       // Without DefaultLock the lock starts closed, so the screw cannot go on move 1; a bomb set
       // to that move cannot be beaten.
       j["screws"][5]["Islock"] = true;
       j["screws"][5]["isBomb"] = true;
       j["screws"][5]["remainmove"] = 1;
     },
     "screws[5].remainmove", "goes off on move 1 but its screw cannot be taken before move 2"},
    {"RopedLocksOutOfStep",
     [](json& j) {
       // Both screws have locks, but DefaultLock starts them in opposite states. Roped screws lift
       // only together, and these two are never open on the same move.
       j["screws"][0]["Islock"] = true;
       j["screws"][0]["DefaultLock"] = true;
       j["screws"][1]["Islock"] = true;
     },
     "screws[0].rope", "never open together"},
    {"KeyTiedToItsLock",
     [](json& j) {
       // The key on c opens d, but the rope lets c leave only along with d, so each waits for the
       // other. Both rope ends are written, since a rope named from one side only is a different
       // fault.
       j["screws"][2]["rope"] = "d";
       j["screws"][3]["rope"] = "c";
     },
     "screws[2].ScrewGoldenLock", "opens \"d\", the screw its rope ties it to"},
    {"KeysInARingThroughARope",
     [](json& j) {
       // The ring passes through a rope: c waits for the key on f, f lifts only together with d,
       // and d waits for the key on c. Looking at the keys alone would not find it.
       j["screws"][3]["rope"] = "f";
       j["screws"][5]["rope"] = "d";
       j["screws"][5]["IsGoldenKey"] = true;
       j["screws"][5]["ScrewGoldenLock"] = "c";
     },
     "screws[2].ScrewGoldenLock", "ring"},
    {"FreeHoleOverTheAreaEdge", [](json& j) { MakeChallenge(j, {{4.4, 0}}); }, "freeHoles[0]",
     "the hole (radius 0.3) reaches outside the board area"},
    {"FreeHoleUnderAScrew", [](json& j) { MakeChallenge(j, {{-2.1, -2}}); }, "freeHoles[0]",
     "overlaps the hole \"a\" stands in (screws[0])"},
    {"MoreFreeHolesThanScrews",
     [](json& j) {
       // x runs from -4 to 3, which makes 8 holes for 7 screws. They stand 1 apart and reach no
       // further than 4.3 from the centre on either axis, so spacing and area are fine and only
       // the count is wrong.
       json holes = json::array();
       for (int x = -4; x <= 3; ++x) holes.push_back({x, 4});
       MakeChallenge(j, holes);
     },
     "freeHoles", "has 8 free holes but the level has 7 screws"},
    {"NothingTappable",
     [](json& j) {
       // Ice thaws as moves are made, so with each screw frozen there is no first move to start
       // the thaw.
       for (auto& s : j["screws"]) s["Isice"] = true;
     },
     "screws", "no screw can be tapped at the start"},
};

INSTANTIATE_TEST_SUITE_P(Faults, BadLevel, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Text that is not a level -----------------------------------------------------------

class MalformedText : public QuietLog, public ::testing::WithParamInterface<const char*> {};

// These texts fail in the JSON parser itself, before any level rule is looked at, so the message
// has the line of the fault where other refusals have a field path.
TEST_P(MalformedText, IsRefusedAsJson) {
  const LevelResult result = ParseLevel(GetParam(), kLabel);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().rfind(std::string(kLabel) + ": not valid JSON: ", 0), 0u) << result.error();
  // nlohmann's exception id is dropped; the position is kept.
  EXPECT_EQ(result.error().find("[json.exception"), std::string::npos) << result.error();
  EXPECT_NE(result.error().find("line"), std::string::npos) << result.error();
}

// Without a name function gtest numbers these tests from 0 in list order. Besides cut-off and
// mistyped JSON the list holds a second value after the first, bytes that are not UTF-8, and a
// trailing comma.
INSTANTIATE_TEST_SUITE_P(Texts, MalformedText,
                         ::testing::Values("", "{", "{\"boxes\": [}", "[1, 2", "{\"a\" 1}", "nul", "{} {}",
                                           "{\"name\": \"\xff\xfe\"}", "{\"boxes\": [1,]}"));

// Texts a JSON tree cannot hold: a key written twice (the parser would let the last one
// win silently) and nesting past any level's shape.
TEST_F(QuietLog, AKeyWrittenTwiceOrDeepNestingIsRefusedNamingWhere) {
  const std::string base = BaseLevel().dump();
  const auto withSecondScrewColour = [&] {
    // The first screw's colour, then the same key again.
    std::string text = base;
    // Depends on dump() without an indent, which writes no spaces. Indented text would not contain
    // this pattern, and the npos would then be used as a position.
    const auto screws = text.find("\"screws\":[{");
    text.insert(screws + std::string("\"screws\":[{").size(), R"("screwColor":"Red",)");
    return text;
  };
  // The nested text is balanced and valid JSON, so nothing but its depth can refuse it. At 100,000
  // levels, a reader that recursed once per bracket without a limit could run out of stack.
  const struct {
    const char* name;
    std::string text;
    const char* says;
  } cases[] = {
      {"a screw's key twice", withSecondScrewColour(), R"(screws[0]: the key "screwColor" is written twice)"},
      {"a top key twice", R"({"boxes":[],"boxes":[]})", R"(the key "boxes" is written twice)"},
      {"nested 100,000 deep", std::string(100'000, '[') + std::string(100'000, ']'), "nested deeper than 8 levels"},
  };
  for (const auto& c : cases) {
    const LevelResult result = ParseLevel(c.text, kLabel);
    ASSERT_FALSE(result.ok()) << c.name;
    EXPECT_EQ(result.error().rfind(std::string(kLabel) + ": ", 0), 0u) << result.error();
    EXPECT_NE(result.error().find(c.says), std::string::npos) << c.name << " gave: " << result.error();
  }
}

// Unlike the malformed texts, these parse as JSON. The whole message is compared, which also shows
// that no path is put in front of it.
TEST_F(QuietLog, JsonThatIsNotAnObjectIsRefused) {
  for (const char* text : {"null", "42", "\"level\"", "[]"}) {
    const LevelResult result = ParseLevel(text, kLabel);
    EXPECT_EQ(result.error(), std::string(kLabel) + ": a level file must hold one JSON object { ... }") << text;
  }
}

// ---- What a good file turns into --------------------------------------------------------

TEST(LevelLoader, BaseLevelReadsAsWritten) {
  const LevelResult result = Parse(BaseLevel());
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_TRUE(result.error().empty());
  const LevelData& level = *result.level();
  EXPECT_TRUE(level.ishardlevel);
  ASSERT_TRUE(level.TimerInterval);
  EXPECT_EQ(*level.TimerInterval, 180.0f);
  EXPECT_EQ(level.holeRadius, kDefaultHoleRadius);
  ASSERT_EQ(level.boxes.size(), 3u);
  EXPECT_EQ(level.boxes[0].starSlots, std::vector<int>{2});

  // "low" lists no holes: each of its screws made one, in screw order.
  const BoardData& low = level.boards[0];
  ASSERT_EQ(low.holes.size(), 3u);
  // a, b and f are the screws on "low", in that order, so f gets the third hole although it is the
  // sixth screw of the level.
  EXPECT_EQ(level.screws[5].hole, 2u);
  EXPECT_FLOAT_EQ(low.holes[2].x, 1.2f);
  EXPECT_FLOAT_EQ(low.holes[2].y, 0.0f);
  EXPECT_EQ(low.color, engine::Color::FromHex(0xC8A27A, 0.85f));

  // "mid" is turned a quarter counter-clockwise: its hole (1.5, 0) stands at (0, 1.5).
  const BoardData& mid = level.boards[1];
  EXPECT_EQ(mid.holes.size(), 3u);
  EXPECT_EQ(level.screws[2].board, 1u);
  EXPECT_EQ(level.screws[2].hole, 0u);
  EXPECT_EQ(level.screws[3].hole, 1u);
  // The alpha byte is divided by 255, so 0x80 gives 128 / 255, about 0.502, and not exactly one
  // half.
  EXPECT_FLOAT_EQ(mid.color.a, 0x80 / 255.0f);

  // Names in the file become indices into the screw list, and a rope is stored at both ends. The
  // optional matters because index 0 is a real partner: b is tied to screw 0.
  EXPECT_EQ(level.screws[0].rope, std::optional<std::size_t>(1));
  EXPECT_EQ(level.screws[1].rope, std::optional<std::size_t>(0));
  EXPECT_EQ(level.screws[2].ScrewGoldenLock, std::optional<std::size_t>(3));
  EXPECT_TRUE(level.screws[4].IsStar);
  EXPECT_EQ(level.screws[3].iceLayers, 0);
}

// Ice without a count gets 3 layers and a lock without DefaultLock starts closed. remainmove has
// no default, so the bomb must state it; the BombWithoutMoves row covers its absence.
TEST(LevelLoader, ObstacleDetailsTakeTheirDefaults) {
  json j = BaseLevel();
  j["screws"][6]["Isice"] = true;
  j["screws"][6]["Islock"] = true;
  j["screws"][5]["isBomb"] = true;
  j["screws"][5]["remainmove"] = 7;
  const LevelResult result = Parse(j);
  ASSERT_TRUE(result.ok()) << result.error();
  const ScrewData& g = result.level()->screws[6];
  EXPECT_EQ(g.iceLayers, 3);
  EXPECT_FALSE(g.DefaultLock);
  EXPECT_EQ(result.level()->screws[5].remainmove, 7);
}

// Just inside each bound of the rules above: these still load.
TEST(LevelLoader, ObstaclesAndFreeHolesThatCanBeUsedLoad) {
  const struct {
    const char* name;
    std::function<void(json&)> edit;
  } cases[] = {
      {"a bomb that outlasts the ice of its rope partner",
       [](json& j) {
         // b is free on move 6, after five layers, and the bomb goes off on move 6. Equal numbers
         // are accepted; one less would be refused.
         j["screws"][0]["isBomb"] = true;
         j["screws"][0]["remainmove"] = 6;
         j["screws"][1]["Isice"] = true;
         j["screws"][1]["iceLayers"] = 5;
       }},
      {"a bomb that outlasts its own ice",
       [](json& j) {
         // iceLayers is left out, so the default of 3 applies and move 4 is the first chance,
         // which just meets the bomb.
         j["screws"][5]["Isice"] = true;
         j["screws"][5]["isBomb"] = true;
         j["screws"][5]["remainmove"] = 4;
       }},
      {"a bomb under a board, tied to ice that may thaw while the bomb waits",
       [](json& j) {
         // By numbers alone this looks like BombBeforeRopedIce: a bomb on move 1 tied to five
         // layers of ice. The difference is that f lies under "mid", so other moves come first and
         // can thaw a meanwhile. The loader must not refuse a level for a bomb that is still
         // covered.
         j["screws"][5]["position"] = {0, -2.05};  // f, at the foot of "mid"
         j["screws"][5]["isBomb"] = true;
         j["screws"][5]["remainmove"] = 1;
         j["screws"][5]["rope"] = "a";
         j["screws"][0]["rope"] = "f";
         j["screws"][0]["Isice"] = true;
         j["screws"][0]["iceLayers"] = 5;
         // a is now tied to f, so b's old rope to a would be one-sided and refused.
         j["screws"][1].erase("rope");
       }},
      {"roped locks in step",
       [](json& j) {
         j["screws"][0]["Islock"] = true;
         j["screws"][1]["Islock"] = true;
       }},
      {"a key roped to a screw it does not lock",
       [](json& j) {
         // c still opens d, but its rope partner is f, which waits for neither of them, so the
         // pair can leave first and then free d.
         j["screws"][2]["rope"] = "f";
         j["screws"][5]["rope"] = "c";
         j["screws"][0].erase("rope");
         j["screws"][1].erase("rope");
       }},
      {"as many free holes as screws, one at the area's edge",
       [](json& j) {
         // x runs from -4 to 2, giving 7 holes for 7 screws. At y = 4.2 the radius of 0.3 ends at
         // 4.5, right on the edge of the area, so both limits are met exactly.
         json holes = json::array();
         for (int x = -4; x <= 2; ++x) holes.push_back({x + 0.2, 4.2});
         MakeChallenge(j, holes);
       }},
  };
  for (const auto& c : cases) {
    json j = BaseLevel();
    c.edit(j);
    const LevelResult result = Parse(j);
    EXPECT_TRUE(result.ok()) << c.name << ": " << result.error();
  }
}

TEST(LevelLoader, OpenSlotsDefaultToTheRowWhenItIsShort) {
  json j = BaseLevel();
  // open is left out. It may not exceed the row, so with 3 slots it comes out as 3.
  j["waitingRow"] = {{"slots", 3}};
  const LevelResult result = Parse(j);
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(result.level()->waitingRow, (WaitingRowData{3, 3}));
}

TEST(LevelLoader, ClockwiseOutlineIsStoredCounterClockwise) {
  json j = BaseLevel();
  j["boards"][2]["outline"] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
  const LevelResult result = Parse(j);
  ASSERT_TRUE(result.ok()) << result.error();
  const auto& outline = result.level()->boards[2].outline;
  // Sums twice the signed area, which is positive for counter-clockwise points. The 2 by 2 square
  // as written in the edit would give -8, so a positive sum proves that the loader turned the
  // order round.
  float twice = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    twice += a.x * b.y - a.y * b.x;
  }
  EXPECT_GT(twice, 0);
}

TEST_F(QuietLog, ConcaveOutlineHoldsScrewsOnlyOnThePlate) {
  json j = BaseLevel();
  // "top" as an L: a bar along the bottom and a column on the right.
  j["boards"][2]["outline"] = {{-1, -1}, {1, -1}, {1, 1}, {0, 1}, {0, 0}, {-1, 0}};
  // One screw goes in the column of the L and one in the bar, each with room for its whole hole.
  j["screws"][4]["position"] = {2.5, 2.0};
  j["screws"][6]["position"] = {1.5, 1.0};
  const LevelResult result = Parse(j);
  EXPECT_TRUE(result.ok()) << result.error();

  // The point is still inside the rectangle around the L, so a check against the bounding box
  // would let it pass; only a test against the outline itself refuses it.
  j["screws"][6]["position"] = {1.5, 2.0};  // in the notch of the L
  EXPECT_EQ(Parse(j).error(), std::string(kLabel) +
                                  ": screws[6].position: lies outside board \"top\" (the hole "
                                  "under a screw, radius 0.3, must fit inside the board's outline)");
}

TEST(LevelLoader, BoardsMayTouchOnOneLayer) {
  json j = BaseLevel();
  // "top" moved down against "low"'s right end, sharing its layer, edge to edge.
  j["boards"][2]["sortingOrder"] = 3;
  // Screw positions are given in level coordinates, not relative to their board, so both of top's
  // screws have to be moved along with it.
  j["boards"][2]["position"] = {2, -0.3};
  j["screws"][4]["position"] = {2.4, -0.3};
  j["screws"][6]["position"] = {1.7, -0.3};
  const LevelResult result = Parse(j);
  EXPECT_TRUE(result.ok()) << result.error();
}

// ---- Files and folders ------------------------------------------------------------------

class LevelFolderTest : public QuietLog {
 protected:
  // The test's name is part of the folder name, so tests running at the same time in separate
  // processes do not share files. Clearing the folder first removes what an interrupted run left
  // behind.
  void SetUp() override {
    QuietLog::SetUp();
    dir_ = std::filesystem::temp_directory_path() /
           ("tornel_levels_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    QuietLog::TearDown();
  }
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // loader opens it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
  // Messages name a file by its folder and file name, not by its full path, so the expected text
  // does not depend on where the temporary folder is.
  std::string Label(const std::string& name) const { return dir_.filename().string() + "/" + name; }

  std::filesystem::path dir_;
};

// A file with a usable level number keeps its place in levels even when its content is refused,
// with the reason in its own result. errors holds the files that got no place: a repeated number
// or a .json with another name. README.md appears in neither.
TEST_F(LevelFolderTest, ListsLevelsInNumberOrderAndReportsEachBadFile) {
  json bad = BaseLevel();
  bad["screws"][4]["board"] = "b9";
  Write("level_010.json", BaseLevel().dump());
  Write("level_002.json", BaseLevel().dump());
  Write("level_001.json", bad.dump());
  Write("level_003.json", "{ not json");
  Write("level_0002.json", BaseLevel().dump());
  Write("levels.json", "{}");
  Write("README.md", "# not a level");

  const LevelFolder folder = LoadLevelFolder(dir_);
  // Five files carry a level number, but two of them are level 2. Sorting is by number, so 10
  // comes after 3, and "level_0002.json" comes before "level_002.json" because names are compared
  // character by character.
  ASSERT_EQ(folder.levels.size(), 4u);
  EXPECT_EQ(folder.levels[0].number, 1);
  EXPECT_EQ(folder.levels[1].number, 2);
  EXPECT_EQ(folder.levels[2].number, 3);
  EXPECT_EQ(folder.levels[3].number, 10);
  EXPECT_EQ(folder.levels[0].result.error(), Label("level_001.json") + ": screws[4].board: no board named \"b9\"");
  EXPECT_TRUE(folder.levels[1].result.ok());
  EXPECT_EQ(folder.levels[2].result.error().rfind(Label("level_003.json") + ": not valid JSON", 0), 0u);
  EXPECT_TRUE(folder.levels[3].result.ok());
  EXPECT_EQ(folder.levels[1].file.filename(), "level_0002.json");  // the first name in order wins

  ASSERT_EQ(folder.errors.size(), 2u);
  EXPECT_EQ(folder.errors[0], Label("level_002.json") + ": level 2 is already " + Label("level_0002.json"));
  EXPECT_EQ(folder.errors[1], Label("levels.json") + ": not a level file name");
}

TEST_F(LevelFolderTest, MissingFolderIsOneError) {
  const LevelFolder folder = LoadLevelFolder(dir_ / "absent");
  EXPECT_TRUE(folder.levels.empty());
  ASSERT_EQ(folder.errors.size(), 1u);
  EXPECT_NE(folder.errors[0].find("not a readable folder"), std::string::npos);
}

TEST_F(LevelFolderTest, MissingFileIsRefused) {
  const LevelResult result = LoadLevelFile(dir_ / "level_007.json");
  EXPECT_EQ(result.error(), Label("level_007.json") + ": the file cannot be opened");
}

// ---- The shipped levels and the format page's example -----------------------------------

TEST(ShippedLevels, EveryLevelLoadsAndNumbersRunFromZero) {
  const LevelFolder folder = LoadLevelFolder(kShippedLevels);
  // front() is evaluated only when the check fails, that is when there is an error to show, so an
  // empty list is never read.
  EXPECT_TRUE(folder.errors.empty()) << folder.errors.front();
  ASSERT_GE(folder.levels.size(), 12u);
  for (std::size_t i = 0; i < folder.levels.size(); ++i) {
    // Numbers must equal positions: a gap or a set starting at 1 fails here, even if each file
    // loads.
    EXPECT_EQ(folder.levels[i].number, static_cast<int>(i));
    EXPECT_TRUE(folder.levels[i].result.ok()) << folder.levels[i].result.error();
  }
}

TEST(ShippedLevels, WriteThenReadGivesTheSameLevel) {
  // Taking the member straight from the returned folder keeps that temporary alive for the whole
  // loop. Going through a function that returns a reference to it would not, before C++23.
  for (const LevelFileResult& entry : LoadLevelFolder(kShippedLevels).levels) {
    ASSERT_TRUE(entry.result.ok()) << entry.result.error();
    const LevelResult again = ParseLevel(WriteLevel(*entry.result.level()), "rewritten");
    ASSERT_TRUE(again.ok()) << again.error();
    EXPECT_EQ(*again.level(), *entry.result.level()) << entry.file;
  }
}

// The first ```json block of the format page.
std::string ReadmeExample() {
  const std::string readme = ReadText(kShippedLevels / "README.md");
  const std::size_t start = readme.find("```json\n");
  // 8 is the length of the opening mark with its newline. If the mark is missing, start + 8 wraps
  // round to a small number; the result is not used, because start is checked on the next line.
  const std::size_t end = readme.find("```", start + 8);
  // An empty text is no valid JSON, so a missing example fails the ASSERT in the caller and does
  // not pass unnoticed.
  if (start == std::string::npos || end == std::string::npos) return {};
  return readme.substr(start + 8, end - start - 8);
}

TEST(FormatPage, ExampleLoadsAndSurvivesARoundTrip) {
  const LevelResult example = ParseLevel(ReadmeExample(), "README.md");
  ASSERT_TRUE(example.ok()) << example.error();
  const LevelData& level = *example.level();
  EXPECT_EQ(level.boxes.size(), 2u);
  EXPECT_EQ(level.screws.size(), 5u);
  // The crossbar's middle hole has no screw; the plank's holes come from its screws.
  EXPECT_EQ(level.boards[1].holes.size(), 3u);
  // Five screws in all: three make the plank's holes, and two stand in the crossbar's three.
  EXPECT_EQ(level.boards[0].holes.size(), 3u);

  const std::string written = WriteLevel(level);
  const LevelResult again = ParseLevel(written, "written");
  ASSERT_TRUE(again.ok()) << again.error() << "\n" << written;
  EXPECT_EQ(*again.level(), level);
  // Equal levels must also give equal text, so writing a level again does not change its file.
  EXPECT_EQ(WriteLevel(*again.level()), written);
  // Floats are written as their shortest decimals.
  EXPECT_NE(written.find("0.3,"), std::string::npos) << written;
}

// ---- Colour names -----------------------------------------------------------------------

TEST(ScrewColorNames, EveryColourRoundTripsAndOthersAreUnknown) {
  // Listed in the order of the enum's values, since the loop casts the index to a colour. A colour
  // added or moved in the enum needs the same change here.
  const char* names[] = {"Yellow", "Red", "Purple", "Pink", "Orange", "Green", "Blue", "Sb"};
  for (int i = 0; i < kScrewColorCount; ++i) {
    const auto color = static_cast<ScrewColor>(i);
    EXPECT_EQ(ScrewColorName(color), names[i]);
    EXPECT_EQ(ScrewColorFromName(names[i]), color);
  }
  // Names are matched by exact case: "Sb" is a colour and "SB" is not.
  EXPECT_EQ(ScrewColorFromName("SB"), std::nullopt);
  EXPECT_EQ(ScrewColorFromName(""), std::nullopt);
  // This is a plain TEST without the quiet fixture, so the log is muted by hand around the one
  // call with a value past the last colour. The check between has to stay an EXPECT: a failing
  // ASSERT would return before the level is put back.
  spdlog::set_level(spdlog::level::off);
  EXPECT_EQ(ScrewColorName(static_cast<ScrewColor>(8)), "");
  spdlog::set_level(spdlog::level::info);
}

}  // namespace
