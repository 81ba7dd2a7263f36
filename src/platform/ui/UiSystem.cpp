/*
 * Turns the tree of canvases into a flat list of draw items, then hit-tests, dispatches pointer
 * events and draws from that list. LayoutNow sorts the canvases and Visit walks each one, carrying
 * alpha, clip and group flags down; drawing reads the list forwards and Raycast backwards. Pointer
 * calls find a graphic, climb to the nearest object with a matching handler, and keep one Press
 * per pointer id from down to up. Handlers may change widgets, so dispatching clears layoutValid_
 * and the next Raycast lays out again.
 */
#include "platform/ui/UiSystem.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/input/PointerHandlers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextTextures.h"
#include "platform/ui/VerticalLayout.h"

namespace engine {
namespace {

bool Live(const Component& c) { return c.isActiveAndEnabled(); }

// The nearest object from `from` up through its parents with a live H.
template <class H>
GameObject* FindHandler(GameObject* from) {
  // An object whose H components are all disabled is passed over and its parent gets the chance. H
  // need not derive from Component, so the cast is what reaches the enabled state.
  for (GameObject* g = from; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
    for (H* h : g->GetComponents<H>())
      if (const auto* c = dynamic_cast<const Component*>(h); c && Live(*c)) return g;
  return nullptr;
}

// Calls `call` on every live H of `target`, stopping if a call destroys it.
template <class H, class F>
bool Send(const Ref<GameObject>& target, F&& call) {
  GameObject* g = target.get();
  if (!g) return false;
  for (H* h : g->GetComponents<H>()) {
    if (!target) break;
    if (const auto* c = dynamic_cast<const Component*>(h); c && Live(*c)) call(*h);
  }
  // True says the target was alive at the start, even if no live H was there to call. PointerDown
  // and Scroll use it to decide whether to invalidate the layout.
  return true;
}

bool IsInside(const GameObject* object, const GameObject& ancestor) {
  return object && object->transform().IsChildOf(ancestor.transform());
}

bool DrawsOverlay() {
  const RenderSystem* render = RenderSystem::Find();
  return render && !render->headless();
}

}  // namespace

// Passed by value through Visit, so what a group or mask changes reaches the object and its
// descendants but not its siblings.
struct UiSystem::VisitState {
  Canvas* canvas = nullptr;
  float scale = 1.0f;
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool clipped = false;
  Rect clip;
};

// texts_ is built from *fonts_, so fonts_ must stay declared before it in the class: members are
// initialised in declaration order, whatever the order written here.
UiSystem::UiSystem() : fonts_(std::make_unique<FontLibrary>()), texts_(std::make_unique<TextTextures>(*fonts_)) {}
UiSystem::~UiSystem() = default;

UiSystem* UiSystem::Find() { return Engine::HasCurrent() ? Engine::Current().GetModule<UiSystem>() : nullptr; }

void UiSystem::Register(Canvas& canvas) {
  for (const Ref<Canvas>& c : canvases_)
    if (c.get() == &canvas) return;
  canvases_.emplace_back(&canvas);
  layoutValid_ = false;
}

void UiSystem::Unregister(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
  layoutValid_ = false;
}

void UiSystem::LayoutNow() {
  const auto start = std::chrono::steady_clock::now();
  items_.clear();
  std::vector<Canvas*> order;
  for (const Ref<Canvas>& c : canvases_)
    if (Canvas* canvas = c.get(); canvas && canvas->isActiveAndEnabled() && !canvas->destroyPending())
      order.push_back(canvas);
  // Stable, so canvases with equal sortingOrder keep their registration order and the later one
  // draws on top.
  std::stable_sort(order.begin(), order.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* canvas : order) {
    canvas->Fit();
    VisitState state;
    state.canvas = canvas;
    state.scale = canvas->scaleFactor();
    Visit(canvas->gameObject(), Rect{}, state);
  }
  layoutValid_ = true;
  lastLayoutMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Works in two steps: the component loop gathers items, groups, mask and stack, then the results
// are written back and the children visited. Components may sit in any order, so an item's rect,
// alpha and clip are filled in only after the loop.
void UiSystem::Visit(GameObject& object, const Rect& parentRect, VisitState state) {
  if (!object.activeSelf() || object.destroyPending()) return;
  RectTransform* rect = nullptr;
  VerticalLayout* stack = nullptr;
  bool masks = false;
  const std::size_t firstItem = items_.size();
  for (const auto& owned : object.components()) {
    Component* c = owned.get();
    if (c->destroyPending()) continue;
    if (auto* r = dynamic_cast<RectTransform*>(c)) {
      if (!rect) rect = r;
    } else if (auto* g = dynamic_cast<Graphic*>(c)) {
      if (Live(*g)) items_.push_back({g, nullptr, state.canvas, 0.0f, true, false, {}, state.scale});
    } else if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
      if (!Live(*group)) continue;
      // Nested groups multiply: 0.5 inside 0.5 gives 0.25. The two flags can only be switched off
      // on the way down.
      state.alpha *= group->alpha;
      state.interactable = state.interactable && group->interactable;
      state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    } else if (auto* s = dynamic_cast<Selectable*>(c)) {
      // Reset on each pass; if a group here or above forbids interaction, it is turned off again
      // after the loop, once all groups have been seen.
      s->SetGroupAllows(true);
    } else if (auto* v = dynamic_cast<VerticalLayout*>(c)) {
      if (Live(*v)) stack = v;
    } else if (auto* m = dynamic_cast<RectMask*>(c)) {
      masks = Live(*m);
    } else if (auto* nested = dynamic_cast<Canvas*>(c); nested && nested != state.canvas && Live(*nested)) {
      // A canvas below another draws on its own.
      items_.resize(firstItem);
      return;
    }
  }
  if (rect) rect->Layout(parentRect);
  if (rect && masks) {
    // Needs the Layout call just above. A mask within a mask keeps only the overlap, and the
    // object's own graphics are clipped too, since their items are filled in afterwards.
    const Rect box = ScreenBox(*rect);
    state.clip = state.clipped ? Intersect(state.clip, box) : box;
    state.clipped = true;
  }
  for (std::size_t i = firstItem; i < items_.size(); ++i) {
    UiDrawItem& item = items_[i];
    item.rect = rect;
    item.alpha = state.alpha;
    item.blocksRaycasts = state.blocksRaycasts;
    item.clipped = state.clipped;
    item.clip = state.clip;
  }
  // A graphic needs a rect to draw in; one without (not yet awake) is left out.
  if (!rect) items_.resize(firstItem);
  if (!state.interactable)
    for (Selectable* s : object.GetComponents<Selectable>()) s->SetGroupAllows(false);
  // Runs before the children are visited because Arrange rewrites their anchors, sizes and
  // positions, which their own Layout then reads.
  if (stack && rect) {
    stack->Arrange(*rect);
    rect->Layout(parentRect);  // the stack may have resized its own rect
  }
  // An object without a rect is transparent to layout: its children use the rect it was given.
  const Rect inner = rect ? rect->laidOutRect() : parentRect;
  const Transform& t = object.transform();
  // Depth first, so a parent draws below its children and later siblings draw above earlier ones.
  for (int i = 0; i < t.childCount(); ++i) Visit(t.GetChild(i)->gameObject(), inner, state);
}

void UiSystem::EnsureLayout() {
  if (!layoutValid_) LayoutNow();
}

Graphic* UiSystem::Raycast(glm::vec2 screen) {
  EnsureLayout();
  const glm::vec3 world = ScreenToCanvasWorld(screen);
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    const UiDrawItem& item = *it;
    if (!item.graphic->raycastTarget || !item.blocksRaycasts) continue;
    if (item.clipped && !item.clip.Contains(screen)) continue;
    const glm::vec2 local(item.rect->transform().InverseTransformPoint(world));
    if (item.rect->laidOutRect().Contains(local)) return item.graphic;
  }
  return nullptr;
}

bool UiSystem::IsHovered(const GameObject& object) const { return IsInside(hovered_.get(), object); }

void UiSystem::Focus(InputField* field) {
  InputField* previous = focused_.get();
  if (previous == field) return;
  // Switched before EndEdit and BeginEdit run, so code they call sees the new focus.
  focused_ = field;
  if (previous) previous->EndEdit();
  if (field) field->BeginEdit();
}

void UiSystem::GivePressFeedback(Selectable& pressed) {
  if (pressFeedback_) pressFeedback_(pressed);
}

float UiSystem::DragThresholdPixels() const {
  // Scales the threshold with screen width: a screen twice as wide as the reference needs 36
  // pixels instead of 18.
  return kDragThreshold * static_cast<float>(CurrentScreen().pixels.x) / Canvas::kReferenceResolution.x;
}

bool UiSystem::IsOver(glm::vec2 screen) { return Raycast(screen) != nullptr; }

bool UiSystem::PointerDown(const PointerEvent& event) {
  Graphic* hit = Raycast(event.position);
  GameObject* target = hit ? &hit->gameObject() : nullptr;
  hovered_ = target;
  // A press anywhere but on the field being edited ends the edit.
  if (InputField* field = focused_.get(); field && !IsInside(target, field->gameObject())) Focus(nullptr);
  if (!target) return false;
  Press press;
  press.start = event.position;
  // The three roles are looked up separately, so an inner object can take the press and click
  // while an outer one takes the drag.
  press.pressed = FindHandler<PointerDownHandler>(target);
  press.click = FindHandler<PointerClickHandler>(target);
  press.drag = FindHandler<DragHandler>(target);
  presses_[event.pointerId] = press;
  if (Send<PointerDownHandler>(press.pressed, [&](PointerDownHandler& h) { h.OnPointerDown(event); }))
    layoutValid_ = false;
  return true;
}

void UiSystem::PointerMove(const PointerEvent& event) {
  Graphic* hit = Raycast(event.position);
  hovered_ = hit ? &hit->gameObject() : nullptr;
  const auto it = presses_.find(event.pointerId);
  if (it == presses_.end()) return;
  // Works on a copy, because a handler may start or end presses and invalidate the iterator. The
  // copy is written back only if the entry still exists, so a press removed meanwhile does not
  // return.
  Press press = it->second;
  if (press.drag && !press.dragging && glm::distance(event.position, press.start) >= DragThresholdPixels()) {
    press.dragging = true;
    // A drag takes the press over: what was pressed lets go, and no click follows.
    if (press.pressed != press.drag)
      Send<PointerUpHandler>(press.pressed, [&](PointerUpHandler& h) { h.OnPointerUp(event); });
    // Cleared so that PointerUp later sends no second OnPointerUp.
    press.pressed = nullptr;
    press.click = nullptr;
    Send<DragHandler>(press.drag, [&](DragHandler& h) { h.OnBeginDrag(event); });
  }
  if (press.dragging) Send<DragHandler>(press.drag, [&](DragHandler& h) { h.OnDrag(event); });
  if (const auto again = presses_.find(event.pointerId); again != presses_.end()) again->second = press;
  layoutValid_ = false;
}

void UiSystem::PointerUp(const PointerEvent& event) {
  const auto it = presses_.find(event.pointerId);
  if (it == presses_.end()) return;
  const Press press = it->second;
  // Removed before any handler runs, so a handler that calls back in finds this pointer already
  // up.
  presses_.erase(it);
  Graphic* hit = Raycast(event.position);
  GameObject* under = hit ? &hit->gameObject() : nullptr;
  // A finger leaves nothing under it once lifted; the mouse still hovers.
  hovered_ = event.pointerId == kMousePointer ? under : nullptr;
  Send<PointerUpHandler>(press.pressed, [&](PointerUpHandler& h) { h.OnPointerUp(event); });
  // Compares the nearest click handler, not the graphic, so pressing a button's label and letting
  // go on its background still clicks.
  if (press.click && FindHandler<PointerClickHandler>(under) == press.click.get())
    Send<PointerClickHandler>(press.click, [&](PointerClickHandler& h) { h.OnPointerClick(event); });
  if (press.dragging) Send<DragHandler>(press.drag, [&](DragHandler& h) { h.OnEndDrag(event); });
  layoutValid_ = false;
}

void UiSystem::Scroll(const PointerEvent& event) {
  Graphic* hit = Raycast(event.position);
  const Ref<GameObject> target(FindHandler<ScrollHandler>(hit ? &hit->gameObject() : nullptr));
  if (Send<ScrollHandler>(target, [&](ScrollHandler& h) { h.OnScroll(event); })) layoutValid_ = false;
}

void UiSystem::TextInput(std::string_view utf8) {
  if (InputField* field = focused_.get()) field->Type(utf8);
}

void UiSystem::KeyDown(Key key) {
  if (InputField* field = focused_.get()) field->Press(key);
}

void UiSystem::DrawOverlay(SDL_Renderer& renderer, TextureCache& textures) {
  LayoutNow();
  UiDrawContext context(renderer, textures, *this, static_cast<float>(CurrentScreen().pixels.y));
  bool clipping = false;
  Rect clip;
  for (const UiDrawItem& item : items_) {
    if (item.clipped && (!clipping || !(clip == item.clip))) {
      const SDL_Rect r{static_cast<int>(std::floor(item.clip.min.x)), static_cast<int>(std::floor(item.clip.min.y)),
                       static_cast<int>(std::ceil(item.clip.size.x)), static_cast<int>(std::ceil(item.clip.size.y))};
      SDL_RenderSetClipRect(&renderer, &r);
      clipping = true;
      clip = item.clip;
    } else if (!item.clipped && clipping) {
      SDL_RenderSetClipRect(&renderer, nullptr);
      clipping = false;
    }
    item.graphic->Draw(context, item);
  }
  // The renderer's clip outlives this call, so it is cleared for whatever draws next.
  if (clipping) SDL_RenderSetClipRect(&renderer, nullptr);
}

void UiSystem::OnRender() {
  // With a renderer the overlay lays out as it draws, after everything has moved.
  if (!DrawsOverlay()) LayoutNow();
}

void UiSystem::OnEndOfFrame() {
  // Items point straight at graphics and rects, which may be destroyed before the next frame.
  items_.clear();
  layoutValid_ = false;
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  texts_->EndFrame();
}

}  // namespace engine
