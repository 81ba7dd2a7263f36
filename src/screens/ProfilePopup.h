#pragma once
// The profile popup, opened from the settings screen: the player's name in a text field
// and a grid of pictures to choose from, with a large preview of the chosen one. A name is
// stored when its edit ends (Enter, a press elsewhere, submit), once cleaned by the
// profile's rules (PlayerProfile.h); an edit that leaves nothing keeps the stored name. A
// picture is only previewed until submit stores it; closing drops the preview.
//
// Submit announces onSubmitted once both are stored: the settings' summary and the score
// upload listen, wired by the scene builder.

#include <vector>

#include "platform/Engine.h"
#include "platform/Signal.h"
#include "platform/Sprite.h"
#include "state/SingletonComponent.h"

namespace engine {
class Image;
class InputField;
}  // namespace engine

class ProfilePopup : public SingletonComponent<ProfilePopup> {
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;

  // --- scene data ---
  engine::Ref<engine::Image> imgUserPhoto;        // the preview of the chosen picture
  engine::Ref<engine::InputField> inputUserName;  // the name being edited
  std::vector<engine::SpritePtr> Profileimgsall;  // every picture, by index
  std::vector<ObjectRef> AllImageobj;             // the picture buttons, in the same order
  ObjectRef selectedObject;                       // the frame put on the chosen button

  int tempimg = 0;  // the picture previewed, not yet stored

  engine::Signal<> onSubmitted;

  // Shows the stored name and picture.
  void onrefreshprofile();
  // Puts the keyboard on the name field.
  void OnClickEditUsername();
  // Stores the field's name when something of it is left after cleaning.
  void InputNameDeselect();
  // Previews picture `index` (one of Profileimgsall; another is passed over).
  void OnClickEditPhoto(int index);
  // Stores the name and the previewed picture, closes, announces onSubmitted.
  void Onsubmit();
  void close();

 protected:
  void OnEnable() override;

 private:
  void Show(int index);
};
