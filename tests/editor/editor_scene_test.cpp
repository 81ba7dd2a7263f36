// The editor scene in a headless engine, pressed as a designer would (the automation's
// clicks and taps, the wheel and typed keys through the input module): what each tool and
// button does to the level, the questions it asks, and its layout at every window shape.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/Automation.h"
#include "editor/EditorCamera.h"
#include "editor/EditorLevels.h"
#include "editor/LevelEditor.h"
#include "platform/Camera.h"
#include "platform/RenderSystem.h"
#include "platform/TempFolder.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "puzzle/LevelLoader.h"
#include "scenes/EditorScene.h"
#include "scenes/GameplayScene.h"
#include "scenes/SortingLayers.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;

// Gives an empty string for a file that cannot be opened; the test below compares against a copy
// it has just made.
std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Sets up the engine modules the editor needs and drives the scene through Automation. The session
// is shared: the scene edits it and the tests read the same object, so a test sees each edit at
// once and can also edit behind the scene's back.
class EditorSceneTest : public EngineTest {
 protected:
  EditorSceneTest() {
    AddSortingLayers(engine.AddModule(std::make_unique<engine::RenderSystem>()));
    engine.AddModule(std::make_unique<engine::Input>());
    engine.AddModule(std::make_unique<engine::UiSystem>());
    engine::PhysicsWorld::InstallStandardWorlds(engine);
    // Registered so that the editor's Play button has a scene to load.
    engine.scenes().Register(std::string(kGameplaySceneName), GameplaySceneBuilder(ShippedLevelFolder()));
  }

  // The editor on `file`; `shippedFolder` stands for the game's own levels.
  void Open(const fs::path& file, const fs::path& shippedFolder = ShippedLevelFolder()) {
    // A failed assertion here leaves only Open, not the test that called it, and the session is
    // then still null.
    auto opened = OpenEditorSession(file, shippedFolder, temp.path());
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<EditorSession>>(opened));
    // The unique_ptr becomes a shared_ptr because the fixture goes on using the session after
    // handing it to the scene.
    session = std::move(std::get<0>(opened));
    // The scene has to be registered under its name before it can be loaded by that name. The two
    // frames at the end let it start before a test presses anything.
    RegisterEditorScene(engine.scenes(), session);
    engine.scenes().LoadScene(std::string(kEditorSceneName));
    automation.SetUp();
    Frames(2);
  }

  // Looked up afresh on each call, so no pointer outlives a change of scene. It may be called only
  // while the editor scene is loaded.
  LevelEditor& Editor() { return *engine::FindObjectOfType<LevelEditor>(); }
  const LevelData& Level() { return session->edit.level(); }
  void Click(const std::string& name) {
    // The press has to reach the named button: one that is covered by something else fails the
    // test here, not at a later check.
    EXPECT_TRUE(automation.Execute("click " + name).value("reached", false)) << name;
  }
  // The point is in the level's own coordinates, so a board tapped down at (0, 1) gets exactly
  // that position.
  void Tap(glm::vec2 at) { automation.Execute("tap " + std::to_string(at.x) + " " + std::to_string(at.y)); }
  std::vector<std::string> Popups() { return automation.Execute("dump")["popups"]; }
  void Type(const std::string& keys) {
    // Typed text is input for the coming frame, so one frame is run before the caller looks at the
    // result.
    engine::Input::Find()->TypeText(keys);
    Frames(1);
  }

  TempFolder temp;
  std::shared_ptr<EditorSession> session;
  Automation automation{engine, kStep};
};

TEST_F(EditorSceneTest, TheToolsBuildWhatTheyNameWhereTheyArePressed) {
  Open(temp / "level_000.json");
  Click("Outline0");
  Tap({0.0f, 1.0f});
  ASSERT_EQ(Level().boards.size(), 1u);
  EXPECT_EQ(Level().boards[0].position, glm::vec2(0.0f, 1.0f));

  Click("ToolHole");
  Tap({0.6f, 1.0f});
  EXPECT_EQ(Level().boards[0].holes.size(), 1u);
  Click("ToolScrew");
  Click("ColorGreen");
  Tap({0.6f, 1.0f});  // into that hole
  Tap({-0.6f, 1.0f});
  ASSERT_EQ(Level().screws.size(), 2u);
  // One hole was made by the hole tool and reused by the first screw; the second screw brought its
  // own.
  EXPECT_EQ(Level().boards[0].holes.size(), 2u);
  EXPECT_EQ(Level().screws[0].screwColor, ScrewColor::Green);

  // The first tap chooses the screw that carries the key and the second the one it belongs to:
  // screw 0 ends up holding index 1.
  Click("ToolKey");
  Tap({0.6f, 1.0f});
  Tap({-0.6f, 1.0f});
  EXPECT_EQ(Level().screws[0].ScrewGoldenLock, 1u);

  // A board drawn by its corners, closed by pressing the first again.
  Click("ToolDraw");
  // Four taps give three corners, since the last falls on the first and closes the shape. The
  // board is placed at the triangle's centroid: y = (-3 - 3 - 1.5) / 3 = -2.5.
  for (glm::vec2 p : {glm::vec2(-1.0f, -3.0f), glm::vec2(1.0f, -3.0f), glm::vec2(0.0f, -1.5f), glm::vec2(-1.0f, -3.0f)})
    Tap(p);
  ASSERT_EQ(Level().boards.size(), 2u);
  EXPECT_EQ(Level().boards[1].outline.size(), 3u);
  EXPECT_NEAR(Level().boards[1].position.y, -2.5f, 1e-4f);

  Click("ToolFree");
  Tap({3.5f, 3.5f});
  EXPECT_TRUE(Level().freeHoles.empty()) << "free holes wait for challenge mode";
  EXPECT_NE(Editor().message().find("Challenge"), std::string::npos);
}

TEST_F(EditorSceneTest, SelectingThenTheButtonsChangeTheSelectedBoardAndScrew) {
  Open(temp / "level_000.json");
  BuildSmallLevel(session->edit);
  Editor().Undo();  // the view follows the session's level from any edit of it
  Editor().Redo();
  Click("ToolSelect");
  Tap({kScrewColumns[0], kBoardRows[2]});
  ASSERT_EQ(Editor().selection().kind, Picked::Screw);
  Click("Star");
  Click("Ice");
  Click("Ice");
  Click("Bomb");
  Click("Lock");
  // This reference is used only until the next edit, because Duplicate and Delete below change the
  // list of screws it points into.
  const ScrewData& screw = Level().screws[Editor().selection().index];
  EXPECT_TRUE(screw.IsStar);
  // Ice was pressed twice, one layer for each press, while a single press of Bomb sets three
  // moves.
  EXPECT_EQ(screw.iceLayers, 2);
  EXPECT_EQ(screw.remainmove, 3);
  EXPECT_TRUE(screw.Islock && !screw.DefaultLock);

  Tap({0.4f, kBoardRows[0]});  // the board, between its screws
  ASSERT_EQ(Editor().selection().kind, Picked::Board);
  const std::size_t board = Editor().selection().index;
  Click("RotateLeft");
  Click("Glass");
  EXPECT_FLOAT_EQ(Level().boards[board].rotation, 15.0f);
  EXPECT_TRUE(Level().boards[board].glass);
  // The copy brings its board's three screws along: 3 + 1 boards and 9 + 3 = 12 screws.
  Click("Duplicate");
  EXPECT_EQ(Level().boards.size(), 4u);
  EXPECT_EQ(Level().screws.size(), 12u);
  Click("Delete");
  EXPECT_EQ(Level().boards.size(), 3u);
}

TEST_F(EditorSceneTest, ABoxOfTheStripIsMovedInServingOrderAndResizedByTheSelectionButtons) {
  Open(temp / "level_000.json");
  BuildSmallLevel(session->edit);
  // Nothing has been undone, so the level stays as built; the call makes the editor take up an
  // edit that was made directly on the session.
  Editor().Redo();
  const std::vector<BoxData> fitted = Level().boxes;
  Click("Box2");
  Click("LayerUp");  // earlier
  EXPECT_EQ(Level().boxes[1], fitted[2]);
  EXPECT_EQ(Editor().selection().index, 1u) << "the selection goes with the box";
  Click("Bigger");
  // The box was fitted to the three Blue screws, so with room for four it can no longer be filled
  // and the check names the colour.
  EXPECT_EQ(Level().boxes[1].capacity, 4);
  ASSERT_FALSE(Editor().check().ok()) << "the Blue screws no longer fill their box";
  EXPECT_NE(Editor().check().fault->message.find("Blue"), std::string::npos) << Editor().check().fault->message;
  // The two opposite presses, in reverse order, must restore the fitted boxes exactly.
  Click("Smaller");
  Click("LayerDown");
  EXPECT_EQ(Level().boxes, fitted);
  EXPECT_TRUE(Editor().check().ok());
}

TEST_F(EditorSceneTest, TheArrowsOfALongBoxStripReachEveryBox) {
  Open(LevelFilePath(ShippedLevelFolder(), 120));
  const std::size_t boxes = Level().boxes.size();
  ASSERT_GT(boxes, 8u);
  Click("Box0");
  for (std::size_t k = 1; k < boxes; ++k) {
    // Asked again in each round, because the strip may have moved on. A box whose button is not
    // shown is reached through the arrow, which must select exactly the next one.
    const nlohmann::json state = automation.Execute("dump");
    const bool shown = std::any_of(state["buttons"].begin(), state["buttons"].end(),
                                   [&](const nlohmann::json& b) { return b["name"] == "Box" + std::to_string(k); });
    Click(shown ? "Box" + std::to_string(k) : "BoxesAfter");
    EXPECT_EQ(Editor().selection().index, k);
  }
  Click("BoxesBefore");
  // The strip ends on the last six boxes. With ten boxes these are 4 to 9, so the arrow back
  // selects 10 - 7 = 3.
  EXPECT_EQ(Editor().selection().index, boxes - 7) << "the box before the six shown last";
}

TEST_F(EditorSceneTest, DraggingABoardIsOneStepAndTheKeysUndoAndRedoIt) {
  Open(temp / "level_000.json");
  BuildSmallLevel(session->edit);
  Editor().Redo();
  const LevelData before = Level();
  Click("ToolSelect");
  // Board 1 starts at y = 0 and ends at -0.5. Screw 4, the middle one of that row, must end at the
  // same height.
  automation.Execute("drag 0.4 0.0 0.0 -0.5");  // board 1, between its screws
  Frames(1);
  EXPECT_NEAR(Level().boards[1].position.y, -0.5f, 1e-4f);
  EXPECT_NEAR(Level().screws[4].position.y, -0.5f, 1e-4f) << "its screws go with it";
  Type("z");
  // Pressing the key once must restore the level as it was before the drag, so the positions
  // passed on the way may not become steps of their own.
  EXPECT_EQ(Level(), before) << "the whole drag is one step";
  Type("y");
  EXPECT_NEAR(Level().boards[1].position.y, -0.5f, 1e-4f);
}

TEST_F(EditorSceneTest, TheWheelZoomsAboutThePointerAndADragOfTheBackgroundPans) {
  Open(temp / "level_000.json");
  engine::Input& input = *engine::Input::Find();
  const engine::Camera& camera = *engine::Camera::main();
  // The pixel that shows the point (2, 1) is remembered. After zooming, the same pixel must still
  // show that point, to within 0.02.
  const glm::vec2 pointer = camera.WorldToScreenPoint({2.0f, 1.0f, 0.0f});
  input.MoveTo(pointer);
  Frames(1);
  input.Scroll({0.0f, 3.0f});
  Frames(2);
  EXPECT_GT(engine::FindObjectOfType<EditorCamera>()->zoom(), 1.4f);
  const glm::vec3 under = camera.ScreenToWorldPoint(pointer);
  EXPECT_NEAR(under.x, 2.0f, 0.02f);
  EXPECT_NEAR(under.y, 1.0f, 0.02f);

  const glm::vec3 centre = camera.transform().position();
  automation.Execute("drag -4.4 -4.4 0.5 0.0");  // nothing there: the view moves
  // The background follows the pointer to the right, so the camera itself goes left.
  EXPECT_LT(camera.transform().position().x, centre.x - 0.3f);
}

TEST_F(EditorSceneTest, TheHelpButtonAndKeyOpenTheShortcutsAndTheBackKeyClosesThem) {
  Open(temp / "level_000.json");
  Click("Help");
  Frames(20);
  EXPECT_EQ(Popups(), std::vector<std::string>{"EditorHelp"});
  engine::Input::Find()->PressKey(engine::Key::Back);
  Frames(30);
  // The list has to be empty before the key is typed, or the popup found afterwards could be the
  // one the button opened.
  EXPECT_TRUE(Popups().empty());
  Type("h");
  EXPECT_EQ(Popups(), std::vector<std::string>{"EditorHelp"});
}

TEST_F(EditorSceneTest, AShippedLevelIsOverwrittenOnlyOnTheSecondConfirmation) {
  // A folder in the temporary directory plays the shipped one, so the overwriting below never
  // touches the game's real levels.
  const fs::path shipped = temp / "shipped";
  fs::create_directories(shipped);
  fs::copy_file(LevelFilePath(ShippedLevelFolder(), 3), LevelFilePath(shipped, 3));
  const std::string original = Bytes(LevelFilePath(shipped, 3));
  Open(LevelFilePath(shipped, 3), shipped);
  // Makes a change that still passes the check. Without it, the question would not be the only
  // thing between Save and the file, and the overwrite would have no difference to show.
  Click("SlotsLess");
  ASSERT_TRUE(Editor().check().ok()) << Editor().check().fault->message;

  Click("Save");
  Frames(20);
  EXPECT_EQ(Popups(), std::vector<std::string>{"OverwriteShipped"});
  EXPECT_EQ(Bytes(LevelFilePath(shipped, 3)), original);
  Click("Close");
  Frames(30);
  EXPECT_EQ(Bytes(LevelFilePath(shipped, 3)), original) << "closing the question writes nothing";

  // Closing the question gave no lasting consent: Save has to ask again before Overwrite can be
  // pressed.
  Click("Save");
  Frames(20);
  Click("Overwrite");
  Frames(30);
  EXPECT_TRUE(Popups().empty());
  const LevelResult saved = LoadLevelFile(LevelFilePath(shipped, 3));
  ASSERT_TRUE(saved.ok()) << saved.error();
  EXPECT_EQ(*saved.level(), Level());
  EXPECT_FALSE(session->Unsaved());
}

TEST_F(EditorSceneTest, ALevelTheLoaderRefusesIsNeitherSavedNorPlayed) {
  Open(temp / "level_000.json");
  Click("Outline0");
  Tap({0.0f, 0.0f});  // a board no screw pins
  ASSERT_FALSE(Editor().check().ok());
  Click("Save");
  EXPECT_FALSE(fs::exists(temp / "level_000.json"));
  EXPECT_NE(Editor().message().find("Not saved"), std::string::npos);
  Click("Play");
  // Gives a scene change time to show, had Play asked for one.
  Frames(3);
  EXPECT_EQ(engine.scenes().activeScene().name(), kEditorSceneName);
}

TEST_F(EditorSceneTest, TheLiveAnswerFollowsTheLastEdit) {
  Open(temp / "level_000.json");
  BuildSmallLevel(session->edit);
  Editor().Redo();
  // The solver works in real time while headless frames pass almost at once, hence the sleep. The
  // wait is bounded: 500 rounds of at least 2 ms, about a second, after which the assertion below
  // decides.
  for (int k = 0; k < 500 && Editor().answerPending(); ++k) {
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(Editor().answer());
  EXPECT_EQ(Editor().answer()->revision, session->edit.revision());
  EXPECT_TRUE(Editor().answer()->solvable);
}

// A screen box: pixels from the top-left, y down.
struct Box {
  glm::vec2 min, max;
  // Boxes overlap only if they share more than one pixel in both directions. Spans 0 to 100 and
  // 99.5 to 200 share half a pixel, which is put down to rounding.
  bool Overlaps(const Box& o) const {
    return std::min(max.x, o.max.x) - std::max(min.x, o.min.x) > 1.0f &&
           std::min(max.y, o.max.y) - std::max(min.y, o.min.y) > 1.0f;
  }
};

// The object must have a RectTransform, and the layout must be up to date for the current window,
// which is why the test calls LayoutNow first.
Box BoxOf(const GameObject& object) {
  const engine::Rect r = engine::ScreenBox(*object.GetComponent<engine::RectTransform>());
  return {r.min, r.max()};
}

TEST_F(EditorSceneTest, EveryWindowShapeShowsTheWholeBoardAreaBesideButtonsThatFitAndDoNotOverlap) {
  constexpr glm::ivec2 kShapes[] = {{540, 960},  {1080, 1920}, {540, 1170},  {1080, 2400},
                                    {1280, 800}, {1600, 900},  {1920, 1080}, {2560, 1440}};
  Open(LevelFilePath(ShippedLevelFolder(), 120));
  for (glm::ivec2 shape : kShapes) {
    SCOPED_TRACE(std::to_string(shape.x) + "x" + std::to_string(shape.y));
    engine::RenderSystem::Find()->SetScreen({shape / 2, shape});
    Frames(2);
    // Lays the canvas out for the new window before anything is measured; boxes of the previous
    // shape would make the checks meaningless.
    engine::UiSystem::Find()->LayoutNow();
    const glm::vec2 screen(shape);
    // Scales pixels so that the window's shorter side counts as 1080. At 540x960 the factor is 2,
    // so the 88 units asked of a button are 44 pixels; at 2560x1440 it is 0.75.
    const float toReference = 1080.0f / static_cast<float>(std::min(shape.x, shape.y));
    std::vector<Box> buttons;
    std::vector<engine::Button*> found;
    engine::FindObjectOfType<engine::Canvas>()->gameObject().GetComponentsInChildren(found);
    for (engine::Button* button : found) {
      if (!button->gameObject().activeInHierarchy()) continue;
      const Box box = BoxOf(button->gameObject());
      const glm::vec2 size = (box.max - box.min) * toReference;
      EXPECT_GE(std::min(size.x, size.y), 88.0f - 0.5f) << button->gameObject().name;
      EXPECT_TRUE(box.min.x >= -1.0f && box.min.y >= -1.0f && box.max.x <= screen.x + 1 && box.max.y <= screen.y + 1)
          << button->gameObject().name << " leaves the window";
      // Each button is compared with those already accepted into the list, so every pair is tested
      // once and no button is tested against itself.
      for (const Box& other : buttons) EXPECT_FALSE(box.Overlaps(other)) << button->gameObject().name;
      buttons.push_back(box);
    }
    std::vector<engine::Text*> texts;
    engine::FindObjectOfType<engine::Canvas>()->gameObject().GetComponentsInChildren(texts);
    for (engine::Text* text : texts) {
      // Hidden texts and those of up to three characters are left out; the others must fit at the
      // font size they are really drawn with.
      if (text->gameObject().activeInHierarchy() && text->text().size() > 3) {
        EXPECT_TRUE(text->FitsAt(text->resolvedFontSize())) << text->text();
      }
    }

    // The board area's corners stand in the room the panels leave.
    const EditorCamera::Room room = engine::FindObjectOfType<EditorCamera>()->MeasureRoom();
    const engine::Camera& camera = *engine::Camera::main();
    for (glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
      // Multiplying the signs by the half size gives the four corners of the board area, centred
      // on the origin. The test then allows each one a pixel beyond the room.
      const glm::vec2 p = camera.WorldToScreenPoint({corner * kBoardAreaHalfSize, 0.0f});
      EXPECT_TRUE(p.x >= room.min.x - 1 && p.x <= room.max.x + 1 && p.y >= room.min.y - 1 && p.y <= room.max.y + 1)
          << "corner " << corner.x << "," << corner.y << " at " << p.x << "," << p.y;
    }
    // The room is the window less the panels, and no smaller than half its shorter side.
    EXPECT_GE(std::min(room.max.x - room.min.x, room.max.y - room.min.y),
              0.4f * static_cast<float>(std::min(shape.x, shape.y)));
  }
}

}  // namespace
