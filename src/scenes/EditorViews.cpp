/*
 * Draws the level editor: two fixed panels of buttons and read-outs, two popups, and the level
 * itself on the board area. BuildEditorPanels makes the panels once and returns pointers to the
 * widgets that change; DrawPanels later writes the editor's state into them and rebuilds only the
 * strip of boxes. EditorLevelView::Draw throws away its previous objects and makes the whole level
 * again, reusing board sprites from a cache. Data flows one way: buttons call the LevelEditor, and
 * the draw functions read its level, selection, check and solver answer. The buttons keep a plain
 * pointer to the editor, so it must live as long as they do.
 */
#include "scenes/EditorViews.h"

#include <fmt/format.h>

#include <functional>

#include "audio/ButtonSound.h"
#include "platform/LineRenderer.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "puzzle/LevelGeometry.h"
#include "scenes/HudWidgets.h"
#include "scenes/Palette.h"
#include "scenes/PuzzleArt.h"
#include "scenes/SortingLayers.h"
#include "shell/PopupStack.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectDef;
namespace anchor = engine::anchor;

// Canvas units of the reference portrait screen.
constexpr float kPanelWidth = 1080.0f;
constexpr float kTopHeight = 320.0f;
constexpr float kBottomHeight = 760.0f;  // with the top panel, a landscape window's 1080
// Rows start 102 apart, which leaves 6 between them: those of the top panel start at 10, 112 and
// 214, and the last ends at 310 of 320.
constexpr float kRowHeight = 96.0f;
constexpr float kGap = 8.0f;
constexpr int kTextSize = 36;
// A label shrinks to this before it is cut: "Select" in a tool button of a narrow phone.
constexpr int kButtonTextMin = 26;

constexpr Color kPanel = palette::Navy;
constexpr Color kTool = palette::BlueDeep;
constexpr Color kToolOn = palette::Gold;
constexpr Color kAction = Color::FromHex(0x3A4A68);
constexpr Color kGood = Color::FromHex(0x7BE0A8);
constexpr Color kBad = Color::FromHex(0xFF8A93);
constexpr Color kSelected = palette::Sky;
constexpr Color kFault = palette::Red;
constexpr Color kRope = Color::FromHex(0x8B5A2B);
constexpr Color kAreaFrame = Color::FromHex(0x1E2B45, 0.35f);

// The position in this list is cast to EditTool when a button is pressed, so the names must stay
// in the order of that enum.
constexpr std::string_view kToolNames[kEditToolCount] = {"Select", "Board", "Draw", "Hole",
                                                         "Screw",  "Rope",  "Key",  "Free"};

// `name` goes to the button's object and `label` is the text shown. The label is empty where a
// picture is laid over the button instead, as with outlines and colours.
struct ButtonSpec {
  std::string name, label;
  std::function<void()> press;
};

// A row of buttons `fromTop` under the top edge of `panel`, `width` each, centred.
std::vector<engine::Image*> Row(engine::Transform& panel, float fromTop, float width, Color color,
                                std::vector<ButtonSpec> buttons, float left = -1.0f) {
  // A negative `left` asks for centring. Eight buttons of 124 take 8 * 124 + 7 * 8 = 1048 of the
  // 1080 units, so the first starts at 16. Nothing wraps or shrinks, so a row that is too wide
  // runs off the panel.
  const float count = static_cast<float>(buttons.size());
  float x = left >= 0.0f ? left : (kPanelWidth - count * width - (count - 1.0f) * kGap) * 0.5f;
  std::vector<engine::Image*> images;
  for (ButtonSpec& spec : buttons) {
    // Offsets are measured from the top left corner with y pointing up, hence the minus sign on
    // `fromTop`.
    auto parts = engine::CreateButton(spec.name, panel, {anchor::TopLeft, anchor::TopLeft, anchor::TopLeft, {x, -fromTop},
                                                         {width, kRowHeight}},
                                      color, spec.label);
    parts.button.gameObject().AddComponent<ButtonSound>();
    parts.button.onClick.AddListener(std::move(spec.press));
    if (parts.label) parts.label->SetAutoSizeRange(kButtonTextMin, 44);
    // The images come back in the order of the specs; callers rely on that to match image k with
    // tool, outline or colour k.
    images.push_back(&parts.image);
    x += width + kGap;
  }
  return images;
}

// A read-out of `lines` lines (a long loader message wraps onto the second).
engine::Text& Line(engine::Transform& panel, std::string name, float fromTop, float left, float width, int lines = 1) {
  // Each line gets 46 units of height, and wrapping is on only when there is more than one: two
  // lines make a box 92 high.
  return engine::CreateText(std::move(name), panel,
                            {anchor::TopLeft, anchor::TopLeft, anchor::TopLeft, {left, -fromTop},
                             {width, 46.0f * static_cast<float>(lines)}},
                            {.text = "", .size = kTextSize, .color = Color::White(),
                             .horizontal = engine::HorizontalAlign::Left, .wrap = lines > 1, .autoSize = true,
                             .minSize = 24});
}

// `at` is passed for both anchors and the pivot, so with a zero offset the panel sits flush in
// that corner.
GameObject& Panel(engine::Canvas& canvas, std::string name, glm::vec2 at, float height) {
  engine::Image& image = engine::CreateImage(std::move(name), canvas.transform(),
                                             {at, at, at, {0.0f, 0.0f}, {kPanelWidth, height}}, kPanel);
  return image.gameObject();
}

// A message from the editor takes the place of everything else. Otherwise the selected item is
// described, and with nothing selected the line gives the level's totals. The selection's index is
// used unchecked, so it must be valid for the current level.
std::string SelectionText(const LevelEditor& editor) {
  if (!editor.message().empty()) return editor.message();
  const LevelData& level = editor.level();
  const EditSelection& s = editor.selection();
  switch (s.kind) {
    case Picked::Board: {
      const BoardData& b = level.boards[s.index];
      return fmt::format("Board {}: order {}, {}°{}", b.name, b.sortingOrder, b.rotation, b.glass ? ", glass" : "");
    }
    case Picked::Screw: {
      const ScrewData& screw = level.screws[s.index];
      std::string text = fmt::format("Screw {}: {}", screw.name, ScrewColorName(screw.screwColor));
      if (screw.IsStar) text += ", star";
      if (screw.Isice) text += fmt::format(", ice {}", screw.iceLayers);
      if (screw.Islock) text += screw.DefaultLock ? ", lock (starts open)" : ", lock (starts shut)";
      if (screw.isBomb) text += fmt::format(", bomb {} moves", screw.remainmove);
      // A key that has no lock screw assigned yet adds nothing to the text, since there is no
      // index to follow.
      if (screw.IsGoldenKey && screw.ScrewGoldenLock)
        text += ", key to " + level.screws[*screw.ScrewGoldenLock].name;
      if (screw.rope) text += ", rope to " + level.screws[*screw.rope].name;
      return text;
    }
    // Indices count from 0 and the text from 1, so index 0 reads "Free hole 1". Boxes are shown
    // the same way.
    case Picked::FreeHole: return fmt::format("Free hole {}", s.index + 1);
    case Picked::Box: {
      const BoxData& box = level.boxes[s.index];
      return fmt::format("Box {} of {}: {}, {} slots{} · Up/Down order, +/− size", s.index + 1, level.boxes.size(),
                         ScrewColorName(box.screwColor), box.capacity,
                         box.starSlots.empty() ? "" : fmt::format(", {} star", box.starSlots.size()));
    }
    case Picked::None: break;
  }
  return fmt::format("{} boards, {} screws, {} boxes", level.boards.size(), level.screws.size(), level.boxes.size());
}

// The order of the tests matters: the answer is dereferenced only after the loader's check has
// passed and no solve is pending, and the editor must hold an answer by then. A challenge level
// shows just its move count, without slots and difficulty.
std::string SolverText(const LevelEditor& editor) {
  if (!editor.check().ok()) return "Solver: waits for the loader";
  if (editor.answerPending()) return "Solver: working…";
  const SolverAnswer& a = *editor.answer();
  if (!a.solvable) return "Solver: not solvable (" + a.why + ")";
  if (editor.level().ischellengemode) return fmt::format("Solver: solvable, won in {} moves", a.winLength);
  return fmt::format("Solvable · {} slots needed · difficulty {:.0f} · {} taps", a.slotsNeeded, a.score, a.winLength);
}

// A closed loop of `points` in the world, over the boards.
void Loop(GameObject& parent, std::string name, const std::vector<glm::vec2>& points, Color color, float width,
          bool closed = true) {
  // The points are world positions. A closed loop repeats its first point at the end, so four
  // corners become five points; ropes, key links and the draft pass `closed` as false and stay
  // open.
  auto& line = GameObject::Create(std::move(name), &parent.transform()).AddComponent<engine::LineRenderer>();
  for (glm::vec2 p : points) line.points.push_back({p, 0.0f});
  if (closed && !points.empty()) line.points.push_back({points.front(), 0.0f});
  line.SetWidth(width);
  line.color = color;
  line.sortingLayerName = std::string(sortinglayer::UI);
}

// The 24 points lie 15 degrees apart and stop at 345, because Loop adds the closing point itself.
std::vector<glm::vec2> Circle(glm::vec2 centre, float radius) {
  std::vector<glm::vec2> points;
  for (int k = 0; k < 24; ++k) {
    const float a = 6.2831853f * static_cast<float>(k) / 24.0f;
    points.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
  }
  return points;
}

// `size` is used for both width and height. The renderer is returned so that the caller can tint
// it.
engine::SpriteRenderer& Sprite(GameObject& parent, std::string name, engine::SpritePtr art, glm::vec2 at,
                               std::string_view layer, int order, float size) {
  GameObject& object = GameObject::Create(std::move(name), &parent.transform());
  object.transform().SetPosition({at, 0.0f});
  auto& sprite = object.AddComponent<engine::SpriteRenderer>(std::move(art));
  sprite.sortingLayerName = std::string(layer);
  sprite.sortingOrder = order;
  sprite.SetSize(glm::vec2(size));
  return sprite;
}

// Head, mark and obstacle badges of one screw, one order above its board as in play.
void DrawScrew(GameObject& root, const LevelData& level, const ScrewData& screw) {
  // `screw.board` indexes the boards directly, so each screw must name an existing board. On a
  // board of order 3 all the parts get 3 + kScrewHeadOrderAboveBoard.
  const int order = level.boards[screw.board].sortingOrder + kScrewHeadOrderAboveBoard;
  constexpr float kHead = 0.6f, kMark = 0.32f, kBadge = 0.26f;
  Sprite(root, screw.name, AssetSprite("screw_head"), screw.position, sortinglayer::Board, order, kHead).color =
      ScrewTint(screw.screwColor);
  Sprite(root, screw.name + " mark", AssetSprite(screw.IsStar ? "mark_star" : MarkSprite(screw.screwColor)),
         screw.position, sortinglayer::Board, order, kMark);
  // `side` is the offset from the screw's centre. Lock, bomb and key each have their own corner,
  // so a screw that carries all three still shows them apart.
  const auto badge = [&](const char* what, const char* art, glm::vec2 side, Color tint) {
    Sprite(root, screw.name + " " + what, AssetSprite(art), screw.position + side, sortinglayer::Board, order, kBadge)
        .color = tint;
  };
  // The ice reuses the head's art at 0.7 against 0.6, so a pale rim shows around the head, and its
  // part transparency lets the colour through.
  if (screw.Isice) Sprite(root, screw.name + " ice", AssetSprite("screw_head"), screw.position, sortinglayer::Board,
                          order, kHead + 0.1f).color = Color::FromHex(0xBFE9FF, 0.55f);
  if (screw.Islock) badge("lock", "mark_square", {0.28f, -0.28f}, screw.DefaultLock ? palette::Silver : palette::Muted);
  if (screw.isBomb) badge("bomb", "screw_head", {0.28f, 0.28f}, Color::FromHex(0x22252B));
  if (screw.IsGoldenKey) badge("key", "mark_diamond", {-0.28f, 0.28f}, palette::Gold);
}

}  // namespace

// Lays out everything that stays in place and wires each button to one editor call. Texts start
// out empty and highlights unset; DrawPanels fills them in, so it has to run before the panels
// show anything useful.
EditorPanels BuildEditorPanels(engine::Canvas& canvas, LevelEditor& editor) {
  EditorPanels panels;
  GameObject& top = Panel(canvas, "Editor Top", anchor::TopLeft, kTopHeight);
  GameObject& bottom = Panel(canvas, "Editor Bottom", anchor::BottomLeft, kBottomHeight);
  panels.top = &top;
  panels.bottom = &bottom;
  engine::Transform& t = top.transform();
  engine::Transform& b = bottom.transform();
  LevelEditor* e = &editor;

  // The title row: history on the left, help, save and play on the right.
  Row(t, 10.0f, 120.0f, kAction, {{"Undo", "↶", [e] { e->Undo(); }}, {"Redo", "↷", [e] { e->Redo(); }}}, 16.0f);
  Row(t, 10.0f, 120.0f, kAction, {{"Help", "?", [e] { e->Help(); }}}, 560.0f);
  Row(t, 10.0f, 180.0f, palette::GreenDeep, {{"Save", "Save", [e] { e->Save(); }}}, 688.0f);
  Row(t, 10.0f, 180.0f, palette::Orange, {{"Play", "Play ▶", [e] { e->Play(); }}}, 876.0f);
  // At 35 the 46-unit line is centred on the 96-unit buttons beside it: 10 + (96 - 46) / 2. Its
  // 270 units end at 550, just short of Help at 560.
  panels.title = &Line(t, "Title", 35.0f, 280.0f, 270.0f);

  std::vector<ButtonSpec> tools;
  for (int k = 0; k < kEditToolCount; ++k)
    tools.push_back({"Tool" + std::string(kToolNames[k]), std::string(kToolNames[k]),
                     [e, k] { e->SetTool(static_cast<EditTool>(k)); }});
  const auto toolImages = Row(t, 112.0f, 124.0f, kTool, std::move(tools));
  // Copies into slots that already exist, so `panels.tools` needs room for kEditToolCount images.
  std::copy(toolImages.begin(), toolImages.end(), panels.tools.begin());

  std::vector<ButtonSpec> outlines;
  for (std::size_t k = 0; k < editor.outlines.size(); ++k)
    outlines.push_back({"Outline" + std::to_string(k), "", [e, k] { e->ChooseOutline(k); }});
  panels.outlines = Row(t, 214.0f, 124.0f, palette::Steel, std::move(outlines));
  for (std::size_t k = 0; k < panels.outlines.size(); ++k) {
    // A throwaway board with nothing set but its outline is enough for the board art to be drawn
    // as an icon.
    BoardData shape;
    shape.outline = editor.outlines[k];
    auto& art = engine::CreateImage("Art", panels.outlines[k]->transform(), RectDef::Fill(10, 10, 10, 10),
                                    Color::White());
    art.sprite = BoardSprite(shape, kDefaultHoleRadius);
    art.preserveAspect = true;
    // Without this the icon would catch the click meant for the button under it. The colour marks
    // below need the same.
    art.raycastTarget = false;
  }

  // The selection's actions, the colours, the obstacles, the boxes and the waiting row.
  Row(b, 10.0f, 110.0f, kAction,
      {{"RotateLeft", "↺", [e] { e->Rotate(15.0f); }},
       {"RotateRight", "↻", [e] { e->Rotate(-15.0f); }},
       {"LayerUp", "Up", [e] { e->Layer(1); }},
       {"LayerDown", "Down", [e] { e->Layer(-1); }},
       {"Bigger", "+", [e] { e->Resize(1.1f); }},
       {"Smaller", "−", [e] { e->Resize(1.0f / 1.1f); }},
       {"Duplicate", "Copy", [e] { e->Duplicate(); }},
       {"Glass", "Glass", [e] { e->ToggleGlass(); }},
       {"Delete", "✕", [e] { e->DeleteSelected(); }}});
  std::vector<ButtonSpec> colors;
  for (ScrewColor c : kAllScrewColors)
    colors.push_back({"Color" + std::string(ScrewColorName(c)), "", [e, c] { e->ChooseColor(c); }});
  // The buttons were made by walking kAllScrewColors, so swatch k stands for colour k in the loop
  // that follows.
  const auto swatches = Row(b, 112.0f, 100.0f, kAction, std::move(colors), 16.0f);
  for (std::size_t k = 0; k < swatches.size(); ++k) {
    swatches[k]->color = ScrewTint(kAllScrewColors[k]);
    auto& mark = engine::CreateImage("Mark", swatches[k]->transform(), RectDef::Fill(22, 22, 22, 22), Color::White());
    mark.sprite = AssetSprite(MarkSprite(kAllScrewColors[k]));
    mark.preserveAspect = true;
    mark.raycastTarget = false;
  }
  Row(b, 112.0f, 180.0f, kAction, {{"Star", "★ Star", [e] { e->ToggleStar(); }}}, 884.0f);
  Row(b, 214.0f, 204.0f, kAction,
      {{"Ice", "Ice", [e] { e->CycleIce(); }},
       {"Lock", "Lock", [e] { e->CycleLock(); }},
       {"Bomb", "Bomb", [e] { e->CycleBomb(); }},
       {"Timer", "Timer", [e] { e->CycleTimer(); }},
       {"Challenge", "Challenge", [e] { e->ToggleChallenge(); }}});
  Row(b, 316.0f, 200.0f, palette::GreenDeep, {{"FitBoxes", "Fit boxes", [e] { e->FitBoxes(); }}}, 16.0f);
  // Just a frame that reserves the space right of "Fit boxes"; DrawPanels puts a new strip inside
  // it on each call.
  panels.boxes = &engine::CreateWidget("Boxes", b, {anchor::TopLeft, anchor::TopLeft, anchor::TopLeft, {232.0f, -316.0f},
                                                    {832.0f, kRowHeight}})
                      .transform();
  panels.waiting = &Line(b, "Waiting", 443.0f, 16.0f, 380.0f);
  Row(b, 418.0f, 150.0f, kAction,
      {{"SlotsLess", "Slots −", [e] { e->ChangeSlots(-1); }},
       {"SlotsMore", "Slots +", [e] { e->ChangeSlots(1); }},
       {"OpenLess", "Open −", [e] { e->ChangeOpen(-1); }},
       {"OpenMore", "Open +", [e] { e->ChangeOpen(1); }}},
      450.0f);
  panels.selection = &Line(b, "Selection", 526.0f, 24.0f, 1032.0f);
  // Two lines end at 572 + 92 = 664, which keeps a wrapped message clear of the solver line at
  // 672.
  panels.loader = &Line(b, "Loader", 572.0f, 24.0f, 1032.0f, 2);
  panels.solver = &Line(b, "Solver", 672.0f, 24.0f, 1032.0f);
  return panels;
}

// Safe to call repeatedly: texts and colours are overwritten in place, and the box strip, whose
// button count varies, is destroyed and made again. It changes only widgets, not the level.
void DrawPanels(EditorPanels& panels, LevelEditor& editor) {
  const LevelData& level = editor.level();
  std::string title = editor.session->file.filename().string();
  if (editor.session->Unsaved()) title += " •";
  panels.title->SetText(title);
  for (int k = 0; k < kEditToolCount; ++k)
    panels.tools[static_cast<std::size_t>(k)]->color = static_cast<int>(editor.tool()) == k ? kToolOn : kTool;
  // An outline lights up only while the Board tool is active, although the editor has a chosen
  // outline at other times too.
  for (std::size_t k = 0; k < panels.outlines.size(); ++k)
    panels.outlines[k]->color =
        editor.tool() == EditTool::Board && editor.outline() == k ? kToolOn : palette::Steel;
  panels.selection->SetText(SelectionText(editor));
  const EditorCheck& check = editor.check();
  // The message is read only when the check failed, which relies on a failed check carrying a
  // fault.
  panels.loader->SetText(check.ok() ? "Loader: the level loads" : "Loader: " + check.fault->message);
  panels.loader->color = check.ok() ? kGood : kBad;
  panels.solver->SetText(SolverText(editor));
  // Red needs a settled answer. While a new solve is pending, an earlier "not solvable" no longer
  // colours the line.
  panels.solver->color = editor.answer() && !editor.answerPending() && !editor.answer()->solvable ? kBad : Color::White();
  panels.waiting->SetText(fmt::format("Waiting {} of {} open{}", level.waitingRow.open, level.waitingRow.slots,
                                      level.TimerInterval ? fmt::format(" · {:.0f} s", *level.TimerInterval) : ""));
  panels.waiting->color = check.fault && check.fault->site == FaultSite::WaitingRow ? kBad : Color::White();

  // The boxes in serving order, each in its colour with its slot count (stars as ★).
  if (panels.boxStrip) engine::Destroy(panels.boxStrip.get());
  GameObject& stripObject = engine::CreateWidget("Box Strip", *panels.boxes, RectDef::Fill()).gameObject();
  panels.boxStrip = &stripObject;
  engine::Transform& strip = stripObject.transform();
  constexpr float kBox = 92.0f, kArrow = 92.0f;
  // Eight fit the strip. With more, six around the selected box, between arrows that
  // select the box before or after them.
  const std::size_t count = level.boxes.size();
  // Eight boxes take 8 * 92 + 7 * 10 = 806 of the strip's 832 units; a ninth would not fit.
  const bool windowed = count > 8;
  const std::size_t visible = windowed ? 6 : count;
  // With no box selected the window behaves as if the first box were, and starts at the beginning.
  const std::size_t selectedBox = editor.selection().kind == Picked::Box ? editor.selection().index : 0;
  // Up to two boxes stay visible before the selected one, and the window stops at the end of the
  // list. Of 10 boxes with index 5 selected it starts at min(3, 4) = 3 and shows 3 to 8; with
  // index 9 it starts at min(7, 4) = 4. The test against 2 keeps the unsigned subtraction from
  // wrapping.
  const std::size_t first = windowed ? std::min(selectedBox > 2 ? selectedBox - 2 : 0, count - visible) : 0;
  const float left = windowed ? kArrow + 10.0f : 0.0f;
  const auto arrow = [&](const char* name, const char* label, float x, std::size_t target) {
    auto parts = engine::CreateButton(name, strip, RectDef::At(anchor::Left, {x, 0.0f}, {kArrow, kBox}), kAction, label);
    parts.image.rectTransform()->SetPivot(anchor::Left);
    parts.button.gameObject().AddComponent<ButtonSound>();
    // `target` is copied, because the press comes long after this function has returned.
    parts.button.onClick.AddListener([e = &editor, target] { e->SelectBox(target); });
  };
  // The arrow selects the nearest hidden box, which moves the window on the next draw. At the
  // start of the list there is none to go to, so its space stays empty.
  if (windowed && first > 0) arrow("BoxesBefore", "‹", 0.0f, first - 1);
  for (std::size_t k = first; k < first + visible; ++k) {
    const BoxData& box = level.boxes[k];
    const bool atFault = check.fault && check.fault->site == FaultSite::Box && check.fault->index == k;
    const bool selected = editor.selection().kind == Picked::Box && editor.selection().index == k;
    const RectDef place =
        RectDef::At(anchor::Left, {left + static_cast<float>(k - first) * (kBox + 10.0f), 0.0f}, {kBox, kBox});
    // The ring fills the whole place and is made before the button that goes on top of it. It
    // takes no clicks, so it can't get in the way of the box.
    if (selected) {
      auto& ring = engine::CreateImage("Selected", strip, place, kSelected, engine::ImageShape::RoundedRectangle);
      ring.rectTransform()->SetPivot(anchor::Left);
      ring.raycastTarget = false;
    }
    auto button = engine::CreateButton("Box" + std::to_string(k), strip, place, ScrewTint(box.screwColor));
    button.button.gameObject().AddComponent<ButtonSound>();
    button.button.onClick.AddListener([e = &editor, k] { e->SelectBox(k); });
    engine::Image& image = button.image;
    image.rectTransform()->SetPivot(anchor::Left);
    // The button shrinks from 92 to 80 and moves 6 to the right, which leaves a border of 6 all
    // round. The left pivot set above is what makes the shift come out even.
    if (selected) {  // inside the ring
      image.rectTransform()->SetSizeDelta(glm::vec2(kBox - 12.0f));
      image.rectTransform()->SetAnchoredPosition(place.position + glm::vec2(6.0f, 0.0f));
    }
    // Shows the capacity, with one star however many star slots there are: a box of 4 with two
    // star slots reads "4★".
    std::string label = std::to_string(box.capacity);
    if (!box.starSlots.empty()) label += "★";
    engine::CreateText("Slots", image.transform(), RectDef::Fill(),
                       {.text = label, .size = 40, .color = atFault ? palette::Red : Color::White(),
                        .style = engine::FontStyle::Bold});
  }
  // With six boxes shown this arrow starts at 102 + 6 * 102 = 714 and ends at 806, so it fits the
  // strip as eight boxes do.
  if (windowed && first + visible < count)
    arrow("BoxesAfter", "›", left + static_cast<float>(visible) * (kBox + 10.0f), first + visible);
}

// The card's own message is left empty, and the key list is laid over the card with insets that
// leave room for the title. The caller opens the returned root.
engine::GameObject& BuildEditorHelp(engine::Canvas& canvas) {
  hud::PopupCard help = hud::BuildPopupCard(canvas.transform(), "EditorHelp", "Shortcuts", "", palette::Blue, 760.0f);
  engine::CreateText("Keys", help.card, RectDef::Fill(50, 50, 150, 60),
                     {.text = LevelEditor::HelpText(), .size = 38, .color = palette::Navy,
                      .horizontal = engine::HorizontalAlign::Left, .vertical = engine::VerticalAlign::Top,
                      .wrap = true});
  hud::BuildCloseButton(help);
  return help.root;
}

engine::GameObject& BuildOverwriteQuestion(engine::Canvas& canvas, LevelEditor& editor) {
  hud::PopupCard ask = hud::BuildPopupCard(canvas.transform(), "OverwriteShipped", "Overwrite?",
                                           "This is one of the game's own levels.", palette::Red, 560.0f);
  auto yes = engine::CreateButton("Overwrite", ask.card, RectDef::At(anchor::Bottom, {0, 70}, {520, 150}), palette::Red,
                                  "Overwrite");
  yes.button.gameObject().AddComponent<ButtonSound>();
  // Saves first and closes afterwards. The card is held through a Ref and tested after the save,
  // so closing is skipped if it no longer exists.
  yes.button.onClick.AddListener([root = engine::Ref<GameObject>(&ask.root), e = &editor] {
    e->ConfirmSave();
    if (root) ClosePopup(*root);
  });
  hud::BuildCloseButton(ask);
  return ask.root;
}

engine::SpritePtr EditorLevelView::BoardArt(const BoardData& board, float holeRadius) {
  std::string key = fmt::format("{}|{}|{}|{}|{}", holeRadius, board.glass, board.color.r, board.color.g, board.color.a);
  for (glm::vec2 p : board.outline) key += fmt::format("|{},{}", p.x, p.y);
  // Marks where the outline ends. Without it two outline points and one hole would give the same
  // key as three outline points.
  key += "|h";
  for (glm::vec2 p : board.holes) key += fmt::format("|{},{}", p.x, p.y);
  // try_emplace adds an empty entry only for a new key, so the sprite is drawn once and later
  // calls return the stored one.
  auto [at, fresh] = boardArt_.try_emplace(key);
  if (fresh) at->second = BoardSprite(board, holeRadius);
  return at->second;
}

// Rebuilds the whole level under one new root, so destroying that root on the next call clears it
// all. There is no partial update to keep in step with the edits.
void EditorLevelView::Draw(const LevelEditor& editor) {
  if (root_) engine::Destroy(root_.get());
  GameObject& root = GameObject::Create("Editor Level");
  root_ = &root;
  const LevelData& level = editor.level();
  const std::optional<EditorFault>& fault = editor.check().fault;
  // Site and index must both match: a fault on screw 2 must not mark board 2.
  const auto faultOn = [&](FaultSite site, std::size_t index) {
    return fault && fault->site == site && fault->index == index;
  };

  const float area = kBoardAreaHalfSize;
  Loop(root, "Board Area", {{-area, -area}, {area, -area}, {area, area}, {-area, area}}, kAreaFrame, 0.04f);
  for (std::size_t b = 0; b < level.boards.size(); ++b) {
    const BoardData& board = level.boards[b];
    GameObject& object = GameObject::Create(board.name, &root.transform());
    object.transform().SetPosition({board.position, 0.0f});
    object.transform().SetEulerAngles({0.0f, 0.0f, board.rotation});
    auto& sprite = object.AddComponent<engine::SpriteRenderer>(BoardArt(board, level.holeRadius));
    sprite.sortingLayerName = std::string(sortinglayer::Board);
    sprite.sortingOrder = board.sortingOrder;
    // The tint is partly transparent, so what lies behind a glass board shows through.
    if (board.glass) sprite.color = Color::FromHex(0xDDF3FF, 0.7f);
    const bool selected = editor.selection().kind == Picked::Board && editor.selection().index == b;
    // A fault hides the selection mark on the same item. The loops hang from the root and not from
    // the board's object, because WorldOutline has already applied its position and rotation.
    if (faultOn(FaultSite::Board, b)) Loop(root, board.name + " fault", WorldOutline(board), kFault, 0.1f);
    else if (selected) Loop(root, board.name + " selected", WorldOutline(board), kSelected, 0.08f);
  }
  for (std::size_t s = 0; s < level.screws.size(); ++s) {
    const ScrewData& screw = level.screws[s];
    DrawScrew(root, level, screw);
    // The radius of 0.4 clears the head, which reaches 0.3 from the centre, and its ice, which
    // reaches 0.35. The screw held as the editor's first pick is ringed like a selected one.
    if (faultOn(FaultSite::Screw, s)) Loop(root, screw.name + " fault", Circle(screw.position, 0.4f), kFault, 0.08f);
    else if ((editor.selection().kind == Picked::Screw && editor.selection().index == s) || editor.firstPick() == s)
      Loop(root, screw.name + " selected", Circle(screw.position, 0.4f), kSelected, 0.07f);
    // Drawn only from the end with the lower index, so a rope noted on both screws gives one line:
    // between 3 and 7 it is drawn at 3 and skipped at 7.
    if (screw.rope && *screw.rope > s)
      Loop(root, screw.name + " rope", {screw.position, level.screws[*screw.rope].position}, kRope, 0.08f, false);
    // The link is drawn from the key to its lock and only exists once a lock is assigned.
    if (screw.IsGoldenKey && screw.ScrewGoldenLock)
      Loop(root, screw.name + " key", {screw.position, level.screws[*screw.ScrewGoldenLock].position}, palette::Gold,
           0.04f, false);
  }
  // The sprite is 2.4 hole radii across, a fifth wider than the hole itself. As with boards and
  // screws, a fault ring wins over a selection ring.
  for (std::size_t h = 0; h < level.freeHoles.size(); ++h) {
    Sprite(root, "Free Hole " + std::to_string(h), FreeHoleSprite(), level.freeHoles[h], sortinglayer::Background, 5,
           2.4f * level.holeRadius);
    if (faultOn(FaultSite::FreeHole, h))
      Loop(root, "Free Hole fault", Circle(level.freeHoles[h], 0.45f), kFault, 0.08f);
    else if (editor.selection().kind == Picked::FreeHole && editor.selection().index == h)
      Loop(root, "Free Hole selected", Circle(level.freeHoles[h], 0.45f), kSelected, 0.07f);
  }
  // The outline being drawn stays open, so the gap between its last and first points remains
  // visible.
  if (!editor.draft().empty()) Loop(root, "Draft", editor.draft(), kSelected, 0.06f, false);
}
