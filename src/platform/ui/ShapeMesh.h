#pragma once
// Geometry of images: code-drawn shapes with a one-pixel soft rim (so their edges are
// smooth without textures), textured quads, and the cut that a fill amount makes.

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/ui/Rect.h"
#include "platform/ui/UiMesh.h"

namespace engine {

enum class ImageShape { Rectangle, RoundedRectangle, Ellipse };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where the fill begins. Horizontal: Left or Right (anything else counts as Left);
// Vertical: Bottom or Top (anything else counts as Bottom); Radial360: the edge the
// sweep starts from, round the centre.
enum class FillOrigin { Left, Right, Bottom, Top };

// The outline of `shape` filling `rect`, counter-clockwise. `pixel` is the size of one
// screen pixel in the same units; it sets how finely curves are cut. The corner radius
// is clamped to half the shorter side.
std::vector<glm::vec2> ShapeOutline(ImageShape shape, const Rect& rect, float cornerRadius, float pixel);

// Appends the convex `outline` filled with the colour `colorAt` gives for each point,
// with a rim one `pixel` wide centred on the outline that fades to transparent outwards.
// Texture coordinates map `rect` onto the whole texture.
void AppendSoftPolygon(const std::vector<glm::vec2>& outline, const Rect& rect, float pixel,
                       const std::function<Color(glm::vec2)>& colorAt, UiMesh& out);
// Appends `rect` as two triangles mapping the whole texture.
void AppendQuad(const Rect& rect, const std::function<Color(glm::vec2)>& colorAt, UiMesh& out);

// Keeps the part of `mesh` that a fill of `amount` (0..1) of `rect` covers. A radial
// fill sweeps its angle in the rectangle's own proportions, as if it were square: from
// the Top origin, an eighth always ends at the top-right corner.
void ClipToFill(UiMesh& mesh, const Rect& rect, FillMethod method, FillOrigin origin, bool clockwise, float amount);

}  // namespace engine
