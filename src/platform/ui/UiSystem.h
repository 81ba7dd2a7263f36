#pragma once
// The user-interface module: lays out every canvas, finds the widget under a point, sends
// pointer and keyboard events to widgets, and draws the canvases over the world (the
// render module calls it after the sprites). Headless it lays out and hit-tests exactly
// the same and only skips drawing.
//
// Add it once, after the input module: engine.AddModule(std::make_unique<UiSystem>()).
// Canvases register themselves while enabled. Everything here is for the main thread.

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/RenderSystem.h"
#include "platform/input/PointerOverlay.h"
#include "platform/ui/UiDraw.h"

namespace engine {

class Canvas;
class FontLibrary;
class Graphic;
class InputField;
class Selectable;
class TextTextures;

class UiSystem final : public EngineModule, public PointerOverlay, public RenderOverlay {
 public:
  // Presses further than this (canvas units of the reference screen) start a drag.
  static constexpr float kDragThreshold = 18.0f;

  UiSystem();
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The UI module of the current engine, or null.
  static UiSystem* Find();

  // Called by Canvas::OnEnable / OnDisable.
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);

  // Lays every canvas out now. The module does it before handling pointer events and
  // before drawing; call it to read final rects right after building or changing widgets.
  void LayoutNow();
  // The graphics of the last layout, in drawing order (valid until the end of the frame).
  const std::vector<UiDrawItem>& items() const { return items_; }
  // The topmost graphic under a screen point that takes presses, or null.
  Graphic* Raycast(glm::vec2 screen);
  // Whether the last pointer position lies over `object` or one of its children.
  bool IsHovered(const GameObject& object) const;

  // The input field with the keyboard focus, or null; Focus(null) ends the edit.
  InputField* focused() const { return focused_.get(); }
  void Focus(InputField* field);

  // Called for every press on an interactable button, before the button's own handling
  // (a sound, a haptic tick, a scale punch). Replaces any earlier hook; empty: none.
  void SetPressFeedback(std::function<void(Selectable&)> feedback) { pressFeedback_ = std::move(feedback); }
  void GivePressFeedback(Selectable& pressed);

  FontLibrary& fonts() { return *fonts_; }
  TextTextures& textTextures() { return *texts_; }
  const TextTextures& textTextures() const { return *texts_; }
  // Milliseconds the last layout pass took.
  double lastLayoutMs() const { return lastLayoutMs_; }

  // --- PointerOverlay (the input module) ---
  bool IsOver(glm::vec2 screen) override;
  bool PointerDown(const PointerEvent& event) override;
  void PointerMove(const PointerEvent& event) override;
  void PointerUp(const PointerEvent& event) override;
  void Scroll(const PointerEvent& event) override;
  void TextInput(std::string_view utf8) override;
  void KeyDown(Key key) override;

  // --- RenderOverlay (the render module) ---
  void DrawOverlay(SDL_Renderer& renderer, TextureCache& textures) override;

  void OnRender() override;
  void OnEndOfFrame() override;

 private:
  struct Press {
    Ref<GameObject> pressed;  // got OnPointerDown
    Ref<GameObject> click;    // will get OnPointerClick if the pointer comes up over it
    Ref<GameObject> drag;
    bool dragging = false;
    glm::vec2 start{0.0f};
  };
  struct VisitState;
  void Visit(GameObject& object, const Rect& parentRect, VisitState state);
  void EnsureLayout();
  float DragThresholdPixels() const;

  std::vector<Ref<Canvas>> canvases_;
  std::vector<UiDrawItem> items_;
  bool layoutValid_ = false;
  double lastLayoutMs_ = 0.0;
  std::unordered_map<PointerId, Press> presses_;
  Ref<GameObject> hovered_;
  Ref<InputField> focused_;
  std::function<void(Selectable&)> pressFeedback_;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<TextTextures> texts_;
};

}  // namespace engine
