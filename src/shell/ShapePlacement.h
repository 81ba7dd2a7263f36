#pragma once
// Places a widget one way on a portrait canvas and another on a landscape one (wider than
// tall), re-applied when the window changes shape: a landscape window has width to spare
// and little height, so a button that sits under a bar in portrait moves beside it.

#include "platform/Component.h"
#include "platform/ui/Widgets.h"

class ShapePlacement : public engine::Component {
 public:
  engine::RectDef portrait;
  engine::RectDef landscape;

  // Whether the canvas `widget` is drawn on is wider than tall.
  static bool IsLandscape(const engine::Component& widget);
  // Applies the placement for the canvas as it is now, unless it stands already.
  void Place();
  // Takes both placements and applies the one for the canvas now, also on an object that
  // is active already (whose activation placed it by the defaults).
  void Set(const engine::RectDef& portraitRect, const engine::RectDef& landscapeRect);

 protected:
  void OnEnable() override { Place(); }
  void LateUpdate() override { Place(); }

 private:
  int placed_ = -1;  // 1 landscape, 0 portrait, -1 not yet
};
