#include "scenes/PopupShowcase.h"

#include <string_view>
#include <utility>

#include <glm/glm.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/PopUpAnim.h"

namespace {

using engine::Color;
using engine::RectDef;

constexpr int kColumns = 3;
constexpr int kRows = (kAnimationTypeCount + kColumns - 1) / kColumns;
constexpr float kGap = 16.0f;
constexpr float kPanelInset = 12.0f;
constexpr Color kEntryColor = Color::FromHex(0x2F6FDB);
constexpr Color kExitColor = Color::FromHex(0xFF8C2B);
constexpr Color kCellColor = Color::FromHex(0x1E2B45, 0.08f);

bool IsExit(AnimationType type) {
  switch (type) {
    case AnimationType::SlideOut:
    case AnimationType::ZoomOut:
    case AnimationType::BounceOut:
    case AnimationType::FlipOut:
    case AnimationType::RotateOut:
    case AnimationType::SpinOut:
      return true;
    default:
      return false;
  }
}

// Where a slide starts and ends, in panel sizes from the panel's place; null for the
// animations that are not slides.
struct SlideOffsets {
  glm::vec2 start, end;
};
const SlideOffsets* Slide(AnimationType type) {
  static constexpr SlideOffsets kFromRight{{1, 0}, {0, 0}}, kToLeft{{0, 0}, {-1, 0}}, kFromBelow{{0, -1}, {0, 0}},
      kFromAbove{{0, 1}, {0, 0}}, kFromLeft{{-1, 0}, {0, 0}};
  switch (type) {
    case AnimationType::SlideIn:
    case AnimationType::SlideLeft:
      return &kFromRight;
    case AnimationType::SlideOut:
      return &kToLeft;
    case AnimationType::SlideUp:
      return &kFromBelow;
    case AnimationType::SlideDown:
      return &kFromAbove;
    case AnimationType::SlideRight:
      return &kFromLeft;
    default:
      return nullptr;
  }
}

// Puts its panel back in place and replays the panel's animation by switching it off and
// on: at once, then every kPopupShowcaseReplaySeconds while the cell is active.
class PopupReplay final : public engine::Component {
 public:
  explicit PopupReplay(engine::RectTransform* panelRect)
      : panel(panelRect), home(panelRect ? panelRect->anchoredPosition() : glm::vec2(0.0f)) {}

  engine::Ref<engine::RectTransform> panel;
  glm::vec2 home;  // the panel's place in its cell

 protected:
  void OnEnable() override { StartRoutine(Replay()); }

 private:
  engine::Routine Replay() {
    for (;;) {
      PlayOnce();
      co_await engine::Wait(kPopupShowcaseReplaySeconds);
    }
  }

  void PlayOnce() {
    engine::RectTransform* rect = panel.get();
    if (!rect) return;
    engine::Transform& t = rect->transform();
    PopUpAnim* anim = rect->gameObject().GetComponent<PopUpAnim>();
    if (!anim) return;
    engine::Engine::Current().tweens().Kill(t);
    rect->gameObject().SetActive(false);
    rect->SetAnchoredPosition(home);
    t.SetLocalScale(glm::vec3(1.0f));
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (const SlideOffsets* slide = Slide(anim->selectedAnimation)) {
      const auto corners = rect->WorldCorners();
      const glm::vec3 size = corners[2] - corners[0];
      const glm::vec3 place = t.position();
      anim->manualStartPosition = place + glm::vec3(slide->start * glm::vec2(size), 0.0f);
      anim->manualEndPosition = place + glm::vec3(slide->end * glm::vec2(size), 0.0f);
    }
    rect->gameObject().SetActive(true);
  }
};

// The panel in its cell: a zoom in ends half as large again, so it starts at two thirds
// of the cell and ends filling it; the bounces jump to the screen's bottom corners, so
// they are held by the corner they land with.
RectDef PanelRect(AnimationType type) {
  RectDef rect = RectDef::Fill(kPanelInset, kPanelInset, kPanelInset, kPanelInset);
  if (type == AnimationType::ZoomIn) {
    constexpr float kInset = (1.0f - 1.0f / PopUpAnim::kZoomInScale) * 0.5f;
    rect = {{kInset, kInset}, {1.0f - kInset, 1.0f - kInset}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
  }
  if (type == AnimationType::BounceIn) rect.pivot = {0.0f, 0.0f};
  if (type == AnimationType::BounceOut) rect.pivot = {1.0f, 0.0f};
  // With a corner pivot, the inset is where the pivot stands from that corner.
  rect.position = (glm::vec2(0.5f) - rect.pivot) * 2.0f * kPanelInset;
  return rect;
}

void MakeCell(engine::Transform& grid, AnimationType type, int index) {
  const int column = index % kColumns;
  const int row = index / kColumns;
  RectDef cellRect;
  cellRect.anchorMin = {static_cast<float>(column) / kColumns, 1.0f - static_cast<float>(row + 1) / kRows};
  cellRect.anchorMax = {static_cast<float>(column + 1) / kColumns, 1.0f - static_cast<float>(row) / kRows};
  cellRect.size = {-kGap, -kGap};
  const std::string name(AnimationTypeName(type));
  engine::Image& cell =
      engine::CreateImage(name + " Cell", grid, cellRect, kCellColor, engine::ImageShape::RoundedRectangle);
  cell.raycastTarget = false;

  // Built switched off, so the first play waits for the replayer, which places it.
  engine::Image& panel = engine::CreateImage(name, cell.transform(), PanelRect(type),
                                             IsExit(type) ? kExitColor : kEntryColor,
                                             engine::ImageShape::RoundedRectangle);
  panel.raycastTarget = false;
  panel.gameObject().SetActive(false);
  PopUpAnim& anim = panel.gameObject().AddComponent<PopUpAnim>();
  anim.selectedAnimation = type;
  anim.useManualPosition = Slide(type) != nullptr;
  engine::TextDef label{name, 40, Color::White(), engine::FontStyle::Bold};
  label.autoSize = true;
  engine::Text& text = engine::CreateText("Label", panel.transform(), RectDef::Fill(8, 8, 8, 8), label);
  // A flip in ends turned half round: its face is drawn on the back, so it reads at rest.
  if (type == AnimationType::FlipIn) text.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});

  cell.gameObject().AddComponent<PopupReplay>(panel.rectTransform());
}

}  // namespace

engine::RectTransform& CreatePopupShowcase(std::string name, engine::Transform& parent, const RectDef& rect) {
  engine::RectTransform& grid = engine::CreateWidget(std::move(name), parent, rect);
  for (int i = 0; i < kAnimationTypeCount; ++i) MakeCell(grid.transform(), static_cast<AnimationType>(i), i);
  return grid;
}
