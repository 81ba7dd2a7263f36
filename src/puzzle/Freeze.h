#pragma once
// The ice on a frozen screw: translucent layers over its head, outermost first. One layer
// breaks per move while the screw is uncovered; the screw thaws with the last one.

#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

class Freeze : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> freezepart;  // the layers, outermost first
  engine::Template effect;                                  // the burst where a layer breaks

  // Every layer draws just above the head drawn at `order`.
  void SortFreeze(int order);
  // Takes the outer layers off at once until `count` are left: the template carries the
  // most layers a level may ask for.
  void KeepLayers(int count);
  // Breaks the outermost layer with "Ice" and the burst; returns whether ice remains.
  // With no layer left it returns true and does nothing, so empty ice never thaws.
  bool FreeZremove();
};
