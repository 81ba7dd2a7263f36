#pragma once
// The rate-us popup: five stars; five lead to the store's page of the game, fewer open a
// feedback box whose text is kept in the feedback outbox (FeedbackOutbox.h) and sent from
// there by the online layer, so a text survives a missing connection and a restart. The
// popup keeps its stars and text while closed, until a text is kept: then the box empties,
// so the same words are never kept twice.
//
// Opened by the settings screen's rate button and by the home screen after a win at the
// review level (both in the home scene).

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Sprite.h"

namespace engine {
class GameObject;
class Image;
class InputField;
}  // namespace engine
class ToastManager;

class RateUs : public engine::Component {
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;
  // The feedback box's placeholder.
  static constexpr const char* kPrompt = "Write Your Feedback!";
  static constexpr const char* kThanksMessage = "Thank you! Your feedback will reach us";
  static constexpr const char* kEmptyMessage = "Write a few words first";
  static constexpr const char* kFullMessage = "Your earlier feedback is still on its way";

  // --- scene data ---
  std::vector<ObjectRef> allstar;  // the star buttons, one to five stars
  ObjectRef feedbackpanel;         // the feedback box
  ObjectRef bottumpanel;           // the row of the action button
  engine::SpritePtr orstar, greystar;
  ObjectRef feedbtn, ratebtn;
  engine::Ref<engine::InputField> feedwrite;
  engine::Ref<ToastManager> toast;

  std::string fd;  // the feedback as the player last finished editing it
  int stars = 0;   // the stars last pressed, 0 before any

  void savefd();
  void Onclickstar(int star);
  // The store page, then closes.
  void Onclickrate();
  // Keeps fd in the outbox and closes; an empty text or a full outbox says so instead.
  void Onclickfeed();
  void close();

 protected:
  void Start() override;
  void OnEnable() override;
};
