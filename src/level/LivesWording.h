#pragma once
// The words of a popup that offers to leave the level for a life. With no life left to
// give (LifeTimer::NoLifeToGive) that offer would be untrue: leaving then opens the
// out-of-lives popup, so the text and the button say so. Chosen each time the popup opens.

#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace engine {
class Text;
}
class LifeTimer;

class LivesWording : public engine::Component {
 public:
  struct Words {
    std::string message;
    std::string action;
  };

  engine::Ref<LifeTimer> lives;
  engine::Ref<engine::Text> message;  // the popup's text
  engine::Ref<engine::Text> action;   // the leaving button's label
  Words withLife;
  Words withoutLife;

  // Writes the words that are true now.
  void Refresh();

 protected:
  void OnEnable() override { Refresh(); }
};
