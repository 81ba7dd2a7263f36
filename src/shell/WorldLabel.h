#pragma once
// A label over a point of the world: a text widget on a canvas, moved every frame to where
// the camera shows this object, hidden with it and destroyed with it. For the few words
// that sit on the map (a home's progress) while the world camera moves.

#include <string>

#include "platform/Engine.h"

namespace engine {
class Text;
}

class WorldLabel : public engine::Component {
 public:
  // The widget to move, made by the scene under a canvas and owned by this label from then
  // on, and the text in it.
  engine::Ref<engine::GameObject> widget;
  engine::Ref<engine::Text> label;

  void SetText(std::string text);
  std::string text() const;

 protected:
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Place();
};
