#pragma once
// What the layout pass hands to drawing and hit testing, and the drawing context the UI
// system gives graphics while the render module draws the overlay.

#include <glm/glm.hpp>

#include "platform/Color.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiMesh.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Canvas;
class Graphic;
class RectTransform;
class TextureCache;
class UiSystem;

// One graphic as the last layout pass found it; valid until the end of the frame.
struct UiDrawItem {
  Graphic* graphic = nullptr;
  RectTransform* rect = nullptr;
  Canvas* canvas = nullptr;
  float alpha = 1.0f;          // the product of the canvas groups above
  bool blocksRaycasts = true;  // false when a canvas group above lets presses through
  bool clipped = false;        // drawn and hit only inside `clip` (a RectMask above)
  Rect clip;                   // screen pixels; `min` is the top-left corner
  // Screen pixels per canvas unit of its canvas.
  float scale = 1.0f;
};

class UiDrawContext {
 public:
  UiDrawContext(SDL_Renderer& renderer, TextureCache& textures, UiSystem& ui, float screenHeight)
      : renderer_(renderer), textures_(textures), ui_(ui), screenHeight_(screenHeight) {}

  SDL_Renderer& renderer() const { return renderer_; }
  TextureCache& textures() const { return textures_; }
  UiSystem& ui() const { return ui_; }

  // Draws `mesh`, given in the local space of `rect`'s object, with `texture` (null:
  // colours only); every vertex colour is multiplied by `multiplier`. With `snap`, a
  // mesh that is drawn unrotated at one pixel per texel is moved onto whole pixels so
  // that text stays crisp.
  void Draw(const UiMesh& mesh, const RectTransform& rect, SDL_Texture* texture, const Color& multiplier,
            bool snap = false);

 private:
  SDL_Renderer& renderer_;
  TextureCache& textures_;
  UiSystem& ui_;
  float screenHeight_;
};

}  // namespace engine
