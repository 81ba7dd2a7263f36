/*
 * Builds the profile popup in one pass and hands its widgets to a ProfilePopup component, which
 * does the work when something is pressed. The component is added first, because the handlers
 * capture a reference to it and the grid is made from the picture list stored in it. Each handler
 * only checks that reference and forwards to one method, so no popup logic lives here. A picture's
 * index in the list is also its place in the grid and the argument of its press.
 */
#include "scenes/ProfileScreen.h"

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "scenes/HudWidgets.h"
#include "scenes/Palette.h"
#include "scenes/ProfileArt.h"
#include "screens/ProfilePopup.h"
#include "state/PlayerProfile.h"

namespace {

using engine::RectDef;
using engine::anchor::Top;

constexpr float kCardHeight = 1080.0f;
constexpr glm::vec2 kPreviewSize{220.0f, 220.0f};
constexpr float kPreviewTop = 160.0f;
constexpr float kNameTop = 410.0f;
constexpr float kGridTop = 560.0f;
constexpr int kColumns = 5;
constexpr float kPicture = 130.0f;
constexpr float kPictureGap = 22.0f;
constexpr float kSaveTop = 880.0f;

}  // namespace

ProfilePopup& BuildProfileScreen(engine::Transform& canvas) {
  hud::PopupCard popup = hud::BuildPopupCard(canvas, "ProfilePopUp", "Profile", "", palette::Blue, kCardHeight);
  auto& profile = popup.root.AddComponent<ProfilePopup>();
  // Captured by value in every handler below. Each tests it before use, so a press that comes
  // after the component is gone does nothing.
  engine::Ref<ProfilePopup> owner(&profile);
  profile.Profileimgsall = profileart::Avatars();

  // The preview is inset by 8 on each side, so a 204 wide picture leaves an 8 wide blue ring of
  // the 220.
  engine::Image& ring = engine::CreateImage("PreviewRing", popup.card, RectDef::At(Top, {0, -kPreviewTop}, kPreviewSize),
                                            palette::Blue, engine::ImageShape::Ellipse);
  ring.raycastTarget = false;
  engine::Image& preview = engine::CreateImage("Preview", ring.transform(), RectDef::Fill(8, 8, 8, 8), engine::Color::White());
  preview.preserveAspect = true;
  preview.raycastTarget = false;
  profile.imgUserPhoto = &preview;

  hud::TextFieldParts name = hud::BuildTextField(popup.card, "NameField", RectDef::At(Top, {-55, -kNameTop}, {590, 110}),
                                                 "Your name", static_cast<int>(PlayerProfile::kNameLimit));
  profile.inputUserName = &name.field;
  // The text handed over by the event is dropped: the popup already holds the field through
  // inputUserName.
  name.field.onEndEdit.Connect(profile, [owner](const std::string&) {
    if (owner) owner->InputNameDeselect();
  });
  auto edit = engine::CreateButton("EditName", popup.card, RectDef::At(Top, {305, -(kNameTop + 5)}, {100, 100}), palette::Blue,
                                   "✎", engine::ImageShape::Ellipse);
  edit.button.onClick.AddListener([owner] {
    if (owner) owner->OnClickEditUsername();
  });

  // The pictures, kColumns a row, centred.
  const int count = static_cast<int>(profile.Profileimgsall.size());
  // With five columns this is 5 * 130 + 4 * 22 = 738, so the column centres run from -304 to 304
  // in steps of 152.
  const float rowWidth = kColumns * kPicture + (kColumns - 1) * kPictureGap;
  for (int i = 0; i < count; ++i) {
    const int column = i % kColumns, row = i / kColumns;
    // Rows start at 560 and 712. An eleventh picture would open a third row at 864, on top of the
    // Save button at 880, so move that button and the card height along with the picture count.
    const glm::vec2 at{-rowWidth / 2 + kPicture / 2 + column * (kPicture + kPictureGap),
                       -(kGridTop + row * (kPicture + kPictureGap))};
    // The button's own image is clear; the face on top of it is what shows, and it lets presses
    // through to the button.
    auto button = engine::CreateButton("Avatar" + std::to_string(i), popup.card, RectDef::At(Top, at, {kPicture, kPicture}),
                                       engine::Color::Clear(), "", engine::ImageShape::Ellipse);
    engine::Image& face = engine::CreateImage("Face", button.button.transform(), RectDef::Fill(), engine::Color::White());
    face.sprite = profile.Profileimgsall[i];
    face.preserveAspect = true;
    face.raycastTarget = false;
    button.button.onClick.AddListener([owner, i] {
      if (owner) owner->OnClickEditPhoto(i);
    });
    // Pushed in picture order, so AllImageobj[i] is the button of Profileimgsall[i].
    profile.AllImageobj.push_back(&button.button.gameObject());
  }
  // A gold ring around the chosen picture, drawn under its face.
  engine::Image& frame = engine::CreateImage("Selected", profile.AllImageobj.front()->transform(),
                                             RectDef::Fill(-12, -12, -12, -12), palette::Gold, engine::ImageShape::Ellipse);
  frame.raycastTarget = false;
  // The ring is created after the face, so it has to be moved to the front of the child list to be
  // drawn first. It starts on the first picture, which means the picture list must not be empty.
  frame.transform().SetSiblingIndex(0);
  profile.selectedObject = &frame.gameObject();

  hud::ColourButton(popup.card, "Save", RectDef::At(Top, {0, -kSaveTop}, {520, 130}), palette::Green, palette::GreenDeep,
                    "Save", "✓")
      .onClick.AddListener([owner] {
        if (owner) owner->Onsubmit();
      });
  hud::BuildCloseButton(popup, [owner] {
    if (owner) owner->close();
  });
  return profile;
}
