// The game is laid out for every window a phone or a desktop gives it: the level scene of
// four shipped levels with each of its popups and its win screen, and the home map with
// the settings screen, the profile and rate-us popups, at
// eight window shapes. Measured from the laid-out rectangles, not from pixels: no two
// interactive elements (or the counters beside them) overlap, nothing leaves the window,
// no text is cut, the level stands between the bars with screw heads of at least 64 px at
// 1080 px of the shorter side (a level that cannot have them in a landscape window states
// its own floor), and the home map covers the whole window.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <sstream>
#include <tuple>

#include "challenge/DailyChallengeScreen.h"
#include "home/Home_Screen.h"
#include "home/MapMovement.h"
#include "level/GameManager.h"
#include "level/UIManager.h"
#include "platform/Camera.h"
#include "platform/RenderSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "puzzle/Level_Controller.h"
#include "puzzle/Screw.h"
#include "puzzle/ScrewManager.h"
#include "screens/ProfilePopup.h"
#include "screens/RateUs.h"
#include "screens/Setting.h"
#include "scenes/DailyChallengeScene.h"
#include "scenes/GameplayScene.h"
#include "scenes/HomeScene.h"
#include "scenes/SortingLayers.h"
#include "screens/Spin_Screen.h"
#include "shell/PopupStack.h"
#include "shell/Screen_Manager.h"
#include "state/CrossSceneState.h"
#include "state/PrefManager.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

constexpr glm::ivec2 kShapes[] = {{540, 960},  {1080, 1920}, {540, 1170},  {1080, 2400},
                                  {1280, 800}, {1600, 900},  {1920, 1080}, {2560, 1440}};

// The shipped levels opened, counted from 0 (shown as levels 1, 30, 60 and 149), with the
// smallest head each may have in a landscape window, in pixels at 1080 px of the shorter
// side: the bars take most of a landscape window's height, and a level whose boards stand
// taller than the room allows 64 px only in portrait.
struct LevelCase {
  int number;
  float landscapeFloor;
};
constexpr LevelCase kLevels[] = {{0, 64.0f}, {29, 46.0f}, {59, 46.0f}, {148, 46.0f}};
constexpr float kHeadFloor = 64.0f;

// A screen box: pixels from the top-left, y down.
struct Box {
  glm::vec2 min, max;
  bool Overlaps(const Box& o) const {
    return std::min(max.x, o.max.x) - std::max(min.x, o.min.x) > 1.0f &&
           std::min(max.y, o.max.y) - std::max(min.y, o.min.y) > 1.0f;
  }
};

Box ScreenBoxOf(const GameObject& object) {
  const engine::Rect r = engine::ScreenBox(*object.GetComponent<engine::RectTransform>());
  return {r.min, r.max()};
}

std::size_t CodePoints(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string Path(const GameObject& object) {
  std::string path = object.name;
  for (const engine::Transform* t = object.transform().parent(); t && t->parent(); t = t->parent())
    path = t->gameObject().name + "/" + path;
  return path;
}

class WindowShapesTest : public EngineTest {
 protected:
  WindowShapesTest() {
    AddSortingLayers(engine.AddModule(std::make_unique<engine::RenderSystem>()));
    engine.AddModule(std::make_unique<engine::Input>());
    engine.AddModule(std::make_unique<engine::UiSystem>());
    engine::PhysicsWorld::InstallStandardWorlds(engine);
    engine.scenes().Register(std::string(kHomeSceneName), BuildHomeScene);
    engine.scenes().Register(std::string(kGameplaySceneName), GameplaySceneBuilder(ShippedLevelFolder()));
    engine.scenes().Register(std::string(SceneFlow::kDailyScene), BuildDailyChallengeScene);
  }

  void SetShape(glm::ivec2 pixels) {
    shape = pixels;
    engine::RenderSystem::Find()->SetScreen({pixels / 2, pixels});
  }
  glm::vec2 Screen() const { return glm::vec2(shape); }
  bool Landscape() const { return shape.x > shape.y; }

  void Open(const std::string& scene, int levelNo) {
    Manager::PrefManager::SetInt("LevelNo", levelNo);
    if (!CrossSceneState::Inst()) GameObject::Create("CrossSceneState").AddComponent<CrossSceneState>();
    CrossSceneState::Inst()->splashlodel = true;
    engine.scenes().LoadScene(scene);
    Frames(3);
  }

  // Every active object under `root` carrying a component T.
  template <class T>
  static std::vector<T*> Under(GameObject& root) {
    std::vector<T*> found;
    root.GetComponentsInChildren(found);
    std::erase_if(found, [](T* c) { return !c->gameObject().activeInHierarchy(); });
    return found;
  }

  // Whatever of a screen goes wrong, as lines naming the elements.
  std::vector<std::string> problems;
  void Problem(std::string what) { problems.push_back(std::move(what)); }

  // The interactive elements of `root` (its buttons) and `extra` (counters a player reads
  // beside them) overlap nowhere; nothing of it leaves the window; no text is cut.
  void CheckWidgets(GameObject& root, std::vector<GameObject*> extra = {}) {
    engine::UiSystem::Find()->LayoutNow();
    std::vector<GameObject*> touchables = extra;
    for (engine::Button* button : Under<engine::Button>(root)) touchables.push_back(&button->gameObject());
    for (std::size_t i = 0; i < touchables.size(); ++i)
      for (std::size_t j = i + 1; j < touchables.size(); ++j) {
        GameObject& a = *touchables[i];
        GameObject& b = *touchables[j];
        if (a.transform().IsChildOf(b.transform()) || b.transform().IsChildOf(a.transform())) continue;
        if (ScreenBoxOf(a).Overlaps(ScreenBoxOf(b))) Problem(Path(a) + " overlaps " + Path(b));
      }
    for (engine::Graphic* graphic : Under<engine::Graphic>(root)) {
      const Box box = ScreenBoxOf(graphic->gameObject());
      if (box.min.x < -1.0f || box.min.y < -1.0f || box.max.x > Screen().x + 1.0f || box.max.y > Screen().y + 1.0f)
        Problem(Path(graphic->gameObject()) + " leaves the window");
    }
    // A single glyph is an icon drawn as large as its box, not words that can be cut.
    for (engine::Text* text : Under<engine::Text>(root))
      if (CodePoints(text->text()) > 1 && !text->FitsAt(text->resolvedFontSize()))
        Problem(Path(text->gameObject()) + " is cut (\"" + text->text() + "\")");
  }

  // On a level: the boards, the box row and the waiting row stand in the window, clear of
  // both bars; each screw head is at least `floor` px at 1080 px of the shorter side.
  void CheckLevel(float floor) {
    const engine::Camera& camera = *engine::Camera::main();
    const float pixelsPerUnit = Screen().y / (2.0f * camera.orthographicSize());
    const float toReference = 1080.0f / std::min(Screen().x, Screen().y);
    const UIManager& hud = *UIManager::Instance();
    float roomTop = 0.0f;
    for (int i = 0; i < hud.topbar->transform().childCount(); ++i)
      if (GameObject& w = hud.topbar->transform().GetChild(i)->gameObject(); w.activeInHierarchy())
        roomTop = std::max(roomTop, ScreenBoxOf(w).max.y);
    const float roomBottom = ScreenBoxOf(*hud.bottumBar).min.y;
    const auto inRoom = [&](glm::vec3 world, float radius, const std::string& what) {
      const glm::vec2 p = camera.WorldToScreenPoint(world);
      const float r = radius * pixelsPerUnit;
      if (p.x - r < -1.0f || p.x + r > Screen().x + 1.0f) Problem(what + " leaves the window");
      if (p.y - r < roomTop - 1.0f) Problem(what + " runs under the top bar");
      if (p.y + r > roomBottom + 1.0f) Problem(what + " runs under the booster bar");
    };
    float smallest = 1e9f;
    for (const engine::Ref<GameObject>& screw : Level_Controller::Inst()->Screw) {
      if (!screw || !screw->activeInHierarchy()) continue;
      const auto* head = screw->transform().GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>();
      const float across = head->size().x * head->transform().lossyScale().x * pixelsPerUnit * toReference;
      smallest = std::min(smallest, across);
      inRoom(screw->transform().position(), 0.0f, "screw " + screw->name);
    }
    if (smallest < floor - 0.5f) {
      std::ostringstream line;
      line << "screw heads of " << static_cast<int>(smallest) << " px (floor " << floor << ")";
      Problem(line.str());
    }
    const ScrewManager& board = *ScrewManager::Inst();
    inRoom(board.PickUpSlotPoint->transform().position(), 0.6f, "the current box");
    for (const Slot& hole : board.ExtraSlots) inRoom(hole.Tile->transform().position(), 0.36f, "a waiting hole");
  }

  // Opens `popup` over the level, lets it ease in, checks it and closes it.
  void CheckPopup(GameObject* popup, std::vector<GameObject*> counters) {
    if (!popup) return;
    OpenPopup(*popup);
    Frames(30);
    CheckWidgets(*popup, counters);
    ClosePopup(*popup);
    Frames(1);
  }

  void Record(const std::string& screen) {
    std::ostringstream cell;
    if (problems.empty()) cell << "ok";
    for (const std::string& p : problems) cell << (cell.tellp() > 0 ? "; " : "") << p;
    table[screen][shape.x * 10000 + shape.y] = cell.str();
    failures += problems.size();
    problems.clear();
  }

  glm::ivec2 shape{1080, 1920};
  std::map<std::string, std::map<int, std::string>> table;
  std::size_t failures = 0;
};

TEST_F(WindowShapesTest, EveryScreenIsLaidOutAtEveryWindowShape) {
  for (const glm::ivec2 s : kShapes) {
    SetShape(s);
    for (const LevelCase& level : kLevels) {
      const std::string name = "level " + std::to_string(level.number + 1);
      Open(std::string(kGameplaySceneName), level.number);
      ASSERT_NE(ScrewManager::Inst(), nullptr);
      GameManager& game = *GameManager::Instance();
      UIManager& hud = *UIManager::Instance();
      // The hard-level banner is a message over the level for its first seconds.
      if (ScrewManager::Inst()->hardlevelscreen) ScrewManager::Inst()->hardlevelscreen->SetActive(false);
      GameObject& canvas = hud.topbar->transform().parent()->gameObject();
      CheckWidgets(canvas, {hud.CoinPanel.get(), hud.Livepanel.get()});
      CheckLevel(Landscape() ? level.landscapeFloor : kHeadFloor);
      Record(name);
      if (level.number != kLevels[1].number) continue;  // the popups are the same on every level
      const std::vector<GameObject*> counters{hud.CoinPanel.get(), hud.Livepanel.get()};
      for (const auto& [popupName, popup] :
           {std::pair<const char*, GameObject*>{"out of lives", game.OutOfLife.get()},
            {"out of space", game.OutOfSpace.get()},
            {"booster gift", game.unlockItem.get()},
            {"boosters guide", game.GuideScreen.get()},
            {"buy holes", game.HolePurchaseObject.get()},
            {"buy hammers", game.HammerPurchaseObject.get()},
            {"buy boxes", game.BoxPurchaseObject.get()},
            {"buy undo", game.UndoPurchaseObject.get()},
            {"give up", hud.giveUpScreen.get()},
            {"shop", hud.Shop.get()},
            {"settings in a level", &engine::FindObjectOfType<Setting>(true)->gameObject()},
            {"win screen", ScrewManager::Inst()->CompletePanel.get()}}) {
        CheckPopup(popup, counters);
        Record(popupName);
      }
    }
    Open(std::string(kHomeSceneName), 12);
    GameObject& home = Home_Screen::Inst()->gameObject();
    Home_Screen& screen = *Home_Screen::Inst();
    std::vector<GameObject*> pills{screen.Mid_Bar.get()};
    for (const char* name : {"TopBar/Coins", "TopBar/Screws", "TopBar/Lives"})
      if (engine::Transform* pill = home.transform().Find(name)) pills.push_back(&pill->gameObject());
    CheckWidgets(home, pills);
    if (GameObject* bar = screen.BottumBar.get()) CheckWidgets(*bar);
    // The map covers the window: no bare backdrop beside it.
    const MapMovement& movement = *MapMovement::Inst();
    const auto* map = movement.map->GetComponent<engine::SpriteRenderer>();
    const glm::vec2 half = map->size() * glm::vec2(movement.map->transform().lossyScale()) * 0.5f;
    const glm::vec2 mid(movement.map->transform().position());
    const engine::Camera& camera = *engine::Camera::main();
    const glm::vec2 view = camera.viewSize() * 0.5f, eye(camera.transform().position());
    if (mid.x - half.x > eye.x - view.x + 1e-3f || mid.x + half.x < eye.x + view.x - 1e-3f ||
        mid.y - half.y > eye.y - view.y + 1e-3f || mid.y + half.y < eye.y + view.y - 1e-3f)
      Problem("the map (" + std::to_string(2.0f * half.x) + " x " + std::to_string(2.0f * half.y) + " at " +
              std::to_string(mid.x) + ", " + std::to_string(mid.y) + ") leaves part of the " +
              std::to_string(2.0f * view.x) + " x " + std::to_string(2.0f * view.y) + " view bare");
    Record("home map");
    Screen_Manager& tabs = *Screen_Manager::Inst();
    // The side screens; rate-us with its feedback box, its tallest.
    auto* rate = engine::FindObjectOfType<RateUs>(true);
    rate->Onclickstar(3);
    for (const auto& [popupName, popup] :
         {std::pair<const char*, GameObject*>{"daily rewards", tabs.DailyRewards.get()},
          {"prize wheel", tabs.Spin.get()},
          {"settings", &engine::FindObjectOfType<Setting>(true)->gameObject()},
          {"profile", &engine::FindObjectOfType<ProfilePopup>(true)->gameObject()},
          {"rate us", &rate->gameObject()},
          {"daily challenge", &engine::FindObjectOfType<DailyChallengeScreen>(true)->gameObject()}}) {
      CheckPopup(popup, {});
      Record(popupName);
    }
    // The wheel's prize overlay, with a booster's claim button and with coins flying to the
    // counter lifted over it.
    Spin_Screen& wheel = *tabs.Spin->GetComponent<Spin_Screen>();
    OpenPopup(*tabs.Spin);
    Frames(2);
    for (const int segment : {0, 1}) {
      wheel.DisplayReward(segment);
      Frames(30);
      CheckWidgets(*wheel.getItscreen, {wheel.CoinBox.get()});
      Record(segment == 0 ? "wheel prize, booster" : "wheel prize, coins");
      if (segment == 0) wheel.OnClickClaim();
      for (int i = 0; i < 600 && wheel.getItscreen->activeSelf(); ++i) Frames(1);
    }
    ClosePopup(*tabs.Spin);
    Frames(1);
    // The other tabs' pages, each once it has slid in, with the bar over it.
    for (const auto& [tabName, select, page] :
         {std::tuple{"shop tab", &Screen_Manager::OnShopButtonClick, tabs.Shop.get()},
          {"leaderboard tab", &Screen_Manager::OnLeaderboardButtonClick, tabs.Leaderboard.get()}}) {
      (tabs.*select)();
      Frames(40);
      std::vector<GameObject*> barToo{screen.BottumBar.get()};
      if (page) CheckWidgets(*page, barToo);
      Record(tabName);
    }
    // The level of the day's top bar, and its win panel.
    Open(std::string(SceneFlow::kDailyScene), 30);
    UIManager& hud = *UIManager::Instance();
    GameObject& canvas = hud.topbar->transform().parent()->gameObject();
    CheckWidgets(canvas, {hud.CoinPanel.get(), hud.Livepanel.get()});
    Record("daily challenge level");
    CheckPopup(ScrewManager::Inst()->CompletePanel.get(), {hud.CoinPanel.get(), hud.Livepanel.get()});
    Record("daily challenge win");
  }

  std::ostringstream out;
  out << "screen";
  for (const glm::ivec2 s : kShapes) out << " | " << s.x << "x" << s.y;
  out << "\n";
  for (const auto& [screen, row] : table) {
    out << screen;
    for (const glm::ivec2 s : kShapes) {
      const auto at = row.find(s.x * 10000 + s.y);
      out << " | " << (at == row.end() ? "-" : at->second);
    }
    out << "\n";
  }
  std::cout << out.str();
  EXPECT_EQ(failures, 0u) << out.str();
}

}  // namespace
