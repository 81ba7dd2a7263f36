/*
 * Builds six hidden overlays that each explain one obstacle or the challenge levels, and stores
 * them in the screw manager's slots. A static table supplies names, kinds and wording; one builder
 * turns a row into a card, a button and a hand, and wires an ObstacleTutorial to them. The public
 * function then runs through the table, places each overlay among the canvas children and fills
 * the slot with the same index. Table and slot list are joined by position alone, so they have to
 * stay in the same order.
 */
#include "scenes/TutorialViews.h"

#include <string>

#include "level/ObstacleTutorial.h"
#include "level/UIManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "puzzle/LevelCamera.h"
#include "puzzle/ScrewManager.h"
#include "scenes/HudWidgets.h"
#include "scenes/Palette.h"
#include "shell/PopupStack.h"

namespace {

using engine::Color;
using engine::RectDef;
using engine::anchor::Bottom;
using engine::anchor::Center;
using engine::anchor::Top;

struct TutorialText {
  const char* name;
  ObstacleTutorial::Kind kind;
  const char* title;
  const char* body;
};

// Row i goes into slot i of BuildObstacleTutorials. A row moved here without its slot would give
// the manager the wrong overlay, such as the glass text for a rope.
constexpr TutorialText kTutorials[] = {
    {"RopeTutorial", ObstacleTutorial::Kind::Rope, "Roped screws go together",
     "Tap either end: both come out, once neither is covered."},
    {"GlassTutorial", ObstacleTutorial::Kind::Glass, "Glass breaks",
     "Take every screw from the glass and it shatters, showing what lies below."},
    {"LockTutorial", ObstacleTutorial::Kind::Lock, "Locks open and shut",
     "Every move turns a lock. Take its screw while the lock is open."},
    {"BombTutorial", ObstacleTutorial::Kind::Bomb, "Bombs count down",
     "Each move takes one off. Take the bomb's screw before it reaches zero."},
    {"GolednTutorial", ObstacleTutorial::Kind::GoldenKey, "A golden key",
     "Take the key's screw: the key flies to its golden lock and opens it."},
    {"ChallengeTutorial", ObstacleTutorial::Kind::Challenge, "Bring every board down",
     "Tap a screw to pull it out, then tap an empty hole to park it there."},
};

// Its first place, under the top bar's buttons; the overlay moves it clear of the rows and
// of the screw it points at.
constexpr float kCardTop = 270.0f;

// The tutorial component sits on the full-size root, and the card and hand are its children, so
// switching the root off hides all of it. References to the board, the camera, the card and the
// hand are set here because the component has no other source for them in this builder.
engine::GameObject& BuildOne(engine::Transform& canvas, ScrewManager& manager, LevelCamera& fit, const TutorialText& t) {
  engine::GameObject& root = engine::CreateWidget(t.name, canvas, RectDef::Fill()).gameObject();
  auto& tutorial = root.AddComponent<ObstacleTutorial>();
  tutorial.kind = t.kind;
  tutorial.board = &manager;
  engine::Image& card = engine::CreateImage("Card", root.transform(), RectDef::At(Top, {0, -kCardTop}, {880, 340}),
                                            palette::Card, engine::ImageShape::RoundedRectangle);
  tutorial.card = card.rectTransform();
  tutorial.fit = &fit;
  engine::CreateText("Title", card.transform(), RectDef::At(Top, {0, -22}, {840, 70}),
                     {.text = t.title, .size = 52, .color = palette::Navy, .style = engine::FontStyle::Bold});
  engine::CreateText("About", card.transform(), RectDef::At(Center, {0, 15}, {820, 120}),
                     {.text = t.body, .size = 40, .color = palette::Navy, .wrap = true});
  auto gotIt = engine::CreateButton("GotIt", card.transform(), RectDef::At(Bottom, {0, 24}, {320, 90}), palette::Green,
                                    "Got it");
  // The listener holds a Ref and tests it at the press, so a press after the tutorial is gone does
  // nothing.
  engine::Ref<ObstacleTutorial> self(&tutorial);
  gotIt.button.onClick.AddListener([self] {
    if (self) self->Close();
  });
  // The hand lets presses through to the screw under it.
  engine::Text& hand = engine::CreateText("Hand", root.transform(), RectDef::At(Center, {0, 0}, {140, 140}),
                                          {.text = "☝", .size = 120, .color = palette::Navy});
  hand.gameObject().AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
  tutorial.hand = &hand.gameObject();
  root.SetActive(false);
  // Listed with the popups, so the back key and a player's bot find its button.
  hud::AdoptAsPopup(root);
  // Runs after AdoptAsPopup, so that a Popup mark put on the root there is found; without one, the
  // close button is simply not recorded.
  if (auto* mark = root.GetComponent<Popup>()) mark->closeButton = &gotIt.button;
  return root;
}

}  // namespace

void BuildObstacleTutorials(engine::Transform& canvas, const UIManager& hud, ScrewManager& manager, LevelCamera& fit) {
  // The loop's bound is the size of kTutorials, not of this array, so a new row needs a new slot
  // here too, or the index runs past the end.
  engine::Ref<engine::GameObject>* slots[] = {&manager.RopeTutorial,  &manager.GlassTutorial,
                                              &manager.LockTutorial,  &manager.BombTutorial,
                                              &manager.GolednTutorial, &manager.ChallengeTutorial};
  for (std::size_t i = 0; i < std::size(kTutorials); ++i) {
    engine::GameObject& overlay = BuildOne(canvas, manager, fit, kTutorials[i]);
    // Over the bars, under every popup (a gift may open over it).
    if (hud.bottumBar) overlay.transform().SetSiblingIndex(hud.bottumBar->transform().GetSiblingIndex() + 1);
    *slots[i] = &overlay;
  }
}
