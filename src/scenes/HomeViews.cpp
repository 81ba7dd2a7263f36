/*
 * Builds what the player sees of the home scene: the splash, the loading overlay, the map with its
 * homes, the home panel and the bottom bar. Each builder creates a tree of objects and stores
 * pointers to the live parts in the fields of the component that drives them. Button handlers hold
 * their target through a Ref and test it before the call. For things that appear many times, such
 * as flying screws, tooltips and flashes, MapManagment and Home_Screen receive factories, so each
 * call makes a fresh object.
 */
#include "scenes/HomeViews.h"

#include <string>
#include <tuple>

#include "audio/ButtonSound.h"
#include "home/Home_Screen.h"
#include "home/MapManagment.h"
#include "platform/RenderTweens.h"
#include "platform/SpriteRenderer.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/Widgets.h"
#include "scenes/CompletionScreen.h"
#include "scenes/HomeArt.h"
#include "scenes/HudWidgets.h"
#include "scenes/Palette.h"
#include "scenes/PuzzleArt.h"
#include "scenes/SortingLayers.h"
#include "scenes/TimerViews.h"
#include "shell/ShapePlacement.h"
#include "shell/LoadingScreen.h"
#include "shell/Screen_Manager.h"
#include "shell/WorldLabel.h"
#include "state/GeneralDataManager.h"

namespace {

using hud::Label;
using hud::Rounded;

using engine::Color;
using engine::FontStyle;
using engine::GameObject;
using engine::Image;
using engine::ImageShape;
using engine::RectDef;
using engine::Text;
using engine::Transform;
using engine::anchor::Bottom;
using engine::anchor::BottomLeft;
using engine::anchor::BottomRight;
using engine::anchor::Center;
using engine::anchor::Left;
using engine::anchor::Top;
using engine::anchor::TopLeft;
using engine::anchor::TopRight;

// The order ranks sprites within one layer. On the Board layer the outline has 1, the home 2 and
// the padlock and scaffold 3; on the UI layer flying screws have 4 and flashes 5.
engine::SpriteRenderer& WorldSprite(GameObject& on, engine::SpritePtr sprite, std::string_view layer, int order) {
  auto& renderer = on.AddComponent<engine::SpriteRenderer>(std::move(sprite));
  renderer.sortingLayerName = std::string(layer);
  renderer.sortingOrder = order;
  return renderer;
}

// A world effect that grows and fades out, then goes.
GameObject& Flash(std::string name, engine::SpritePtr sprite, Color tint, float from, float to, float seconds) {
  // No position is set here: whoever asks for the flash places it.
  GameObject& flash = GameObject::Create(std::move(name));
  auto& renderer = WorldSprite(flash, std::move(sprite), sortinglayer::UI, 5);
  renderer.color = tint;
  flash.transform().SetLocalScale(glm::vec3(from));
  engine::TweenManager& tweens = engine::Engine::Current().tweens();
  tweens.Scale(flash.transform(), to, seconds).SetEase(engine::Ease::OutQuad);
  engine::TweenAlpha(renderer, 0.0f, seconds).SetEase(engine::Ease::InQuad);
  // The growth, the fade and this delayed destroy share the same `seconds`, so the object goes
  // just as it turns fully transparent. Change one and the flash is cut short or lingers unseen.
  engine::Destroy(&flash, seconds);
  return flash;
}

// A pill with an icon on the left and a bold number.
Text& Counter(Transform& bar, std::string name, float x, Image& (*icon)(Transform&, const RectDef&),
              GameObject** group = nullptr, Transform** iconOut = nullptr) {
  // `icon` is a function that draws the mark, so coins and screws share this layout. `group` and
  // `iconOut` are optional outputs for a caller that needs the pill or the icon itself; null skips
  // them.
  Image& pill = Rounded(bar, std::move(name), RectDef::At(Top, {x, -40}, {300, 104}), palette::Bar, 52);
  pill.raycastTarget = false;
  Image& mark = icon(pill.transform(), RectDef::At(Left, {10, 0}, {84, 84}));
  if (group) *group = &pill.gameObject();
  if (iconOut) *iconOut = &mark.transform();
  // The left inset of 104 clears the icon, which ends at 10 + 84 = 94. Longer numbers shrink from
  // size 56 down to 28 to stay inside the pill.
  return engine::CreateText("Value", pill.transform(), RectDef::Fill(104, 24, 6, 6),
                            {.text = "0", .size = 56, .color = Color::White(), .style = FontStyle::Bold,
                             .autoSize = true, .minSize = 28});
}

engine::ButtonParts BigButton(Transform& parent, std::string name, glm::vec2 at, std::string label, Color top,
                              Color bottom) {
  auto parts = engine::CreateButton(std::move(name), parent, RectDef::At(Bottom, at, {440, 170}), top, label);
  parts.image.bottomColor = bottom;
  // Half of the button's height of 170, which makes its ends full half circles.
  parts.image.cornerRadius = 85.0f;
  if (parts.label) parts.label->SetFontSizeMax(80);
  // The squash of a pressed button.
  engine::Ref<GameObject> squash(&parts.button.gameObject());
  // Added at creation, ahead of the action that BuildHomeScreen attaches to the same button. The
  // Ref keeps the squash from touching a button that is gone.
  parts.button.onClick.AddListener([squash] {
    if (squash) Screen_Manager::BtnAnim(squash->transform());
  });
  return parts;
}

}  // namespace

// The backdrop fills the parent and is the root of the view: hiding it hides the logo and texts
// with it.
SplashViews BuildSplashView(Transform& parent) {
  Image& back = engine::CreateImage("Splashscreen", parent, RectDef::Fill(), palette::Backdrop);
  back.bottomColor = palette::BackdropDeep;
  Image& logo = engine::CreateImage("Logo", back.transform(), RectDef::At(Center, {0, 200}, {420, 420}), Color::White());
  logo.sprite = homeart::LogoSprite();
  // A vertical fill from the bottom lets the logo be revealed upward through its fillAmount, which
  // is why the logo is returned next to the root.
  logo.type = engine::ImageType::Filled;
  logo.fillMethod = engine::FillMethod::Vertical;
  logo.fillOrigin = engine::FillOrigin::Bottom;
  logo.raycastTarget = false;
  engine::CreateText("Title", back.transform(), RectDef::At(Center, {0, -120}, {1000, 200}),
                     {.text = "Tornel", .size = 170, .color = palette::Navy, .style = FontStyle::Bold});
  engine::CreateText("Tagline", back.transform(), RectDef::At(Center, {0, -250}, {1000, 80}),
                     {.text = "Sort the screws, build the town", .size = 48, .color = palette::Muted});
  return {back.gameObject(), logo};
}

// The LoadingScreen component sits on the backdrop itself, so showing that one object shows the
// whole overlay and its component together.
LoadingScreen& BuildLoadingOverlay(Transform& canvas) {
  Image& back = engine::CreateImage("LoadingScreen", canvas, RectDef::Fill(), palette::Backdrop);
  back.bottomColor = palette::BackdropDeep;
  Image& logo = engine::CreateImage("Logo", back.transform(), RectDef::At(Center, {0, 260}, {320, 320}), Color::White());
  logo.sprite = homeart::LogoSprite();
  logo.raycastTarget = false;
  Text& label = engine::CreateText("Label", back.transform(), RectDef::At(Center, {-0, -20}, {600, 100}),
                                   {.text = "Loading", .size = 72, .color = palette::Navy, .style = FontStyle::Bold,
                                    .horizontal = engine::HorizontalAlign::Left});
  // The text is aligned left so that its start stays put if its length changes. The box is 600
  // wide and would begin at -300 from the centre; moved by 150 it begins at -150, which brings the
  // word near the middle.
  label.transform().SetLocalPosition(label.transform().localPosition() + glm::vec3(150, 0, 0));
  Rounded(back.transform(), "Track", RectDef::At(Center, {0, -160}, {720, 56}), palette::Track, 28);
  // The bar is smaller than the track around it: 700 by 40 inside 720 by 56 leaves a rim of 10 at
  // the ends and 8 above and below.
  Image& bar = Rounded(back.transform(), "Bar", RectDef::At(Center, {0, -160}, {700, 40}), palette::Green, 20);
  // As a filled image the bar shows only its fillAmount share and keeps its rect. It starts at 0,
  // and LoadingScreen gets it through fillImage.
  bar.type = engine::ImageType::Filled;
  bar.fillAmount = 0.0f;
  auto& loading = back.gameObject().AddComponent<LoadingScreen>();
  loading.loadingText = &label;
  loading.fillImage = &bar;
  // Hidden until it is needed; the fields are set before this, so the component is complete when
  // the overlay is first shown.
  back.gameObject().SetActive(false);
  return loading;
}

// Homes and their markers are children of the map object, so moving the map carries them all
// along. The returned lists follow the order of Homes(), one home and one scaffold for each spot.
HomeMapViews BuildHomeMap() {
  GameObject& map = GameObject::Create("Map");
  WorldSprite(map, homeart::MapSprite(), sortinglayer::Background, 0);
  HomeMapViews views{map, {}, {}};
  const auto& spots = homeart::Homes();
  for (std::size_t k = 0; k < spots.size(); ++k) {
    GameObject& home = GameObject::Create("Home " + std::to_string(k), &map.transform());
    // The spot is relative to the map's centre, because the home is the map's child.
    home.transform().SetLocalPosition({spots[k].at, 0.0f});
    WorldSprite(home, homeart::HomeSprite(static_cast<int>(k)), sortinglayer::Board, 2);
    // The padlock and the outline are not in the returned views. They can be reached as the home's
    // children "Locked" and "Outline", so keep these names in step with any lookup by name.
    GameObject& marker = GameObject::Create("Locked", &home.transform());
    // Home sprites are 260 pixels high, or 2.6 units at 100 pixels per unit, with the pivot at the
    // ground; 0.95 up puts the padlock on the building's front.
    marker.transform().SetLocalPosition({0.0f, 0.95f, 0.0f});
    WorldSprite(marker, homeart::PadlockSprite(), sortinglayer::Board, 3);
    // With order 1 against the home's 2, the outline lies behind the finished building and is
    // covered wherever that is opaque.
    GameObject& outline = GameObject::Create("Outline", &home.transform());
    WorldSprite(outline, homeart::HomeOutlineSprite(static_cast<int>(k)), sortinglayer::Board, 1);
    GameObject& scaffold = GameObject::Create("Scaffold", &home.transform());
    WorldSprite(scaffold, homeart::ScaffoldSprite(), sortinglayer::Board, 3);
    // Home, padlock and outline start active and only the scaffold starts hidden. This is the raw
    // state of the picture, not yet that of a saved game.
    scaffold.SetActive(false);
    views.homes.emplace_back(&home);
    views.scaffolds.emplace_back(&scaffold);
  }
  return views;
}

// Fills the map's factories. They run later, whenever the map asks, so they capture nothing from
// this call except a Ref to the label canvas.
void AssignMapTemplates(MapManagment& map, engine::Canvas& labels) {
  map.screwTemplate = []() -> GameObject& {
    GameObject& screw = GameObject::Create("Flying Screw");
    // The size is set in world units, so the screw comes out 1.1 units wide whatever the pixel
    // size of its asset.
    WorldSprite(screw, AssetSprite("screw_head"), sortinglayer::UI, 4).SetSize({1.1f, 1.1f});
    return screw;
  };
  engine::Ref<GameObject> canvas(&labels.gameObject());
  // A tooltip has two halves: an object in the world that the map can place, and a pill on the
  // canvas that shows the text. WorldLabel on the "Progress" child joins them. If the canvas is
  // gone, the world half is still returned, without a pill.
  map.ScrewBox = [canvas]() -> GameObject& {
    GameObject& tip = GameObject::Create("Tooltip");
    GameObject& anchor = GameObject::Create("Progress", &tip.transform());
    // The label's point is 2.1 units above the tooltip's own position.
    anchor.transform().SetLocalPosition({0.0f, 2.1f, 0.0f});
    auto& label = anchor.AddComponent<WorldLabel>();
    if (canvas) {
      // Anchored at the canvas's bottom left corner and with its pivot at its lower middle, the
      // pill has an anchored position that is simply the canvas point its bottom edge stands on.
      Image& pill = Rounded(canvas->transform(), "Tooltip", RectDef::At(BottomLeft, {0, 0}, {250, 88}), palette::Navy, 44);
      pill.GetComponent<engine::RectTransform>()->SetPivot(Bottom);
      pill.raycastTarget = false;
      CreateScrewIcon(pill.transform(), RectDef::At(Left, {8, 0}, {72, 72}));
      // The pill is the canvas's child, not the tooltip's, so this field is what ties it to the
      // world object.
      label.widget = &pill.gameObject();
      label.label = &engine::CreateText("Text", pill.transform(), RectDef::Fill(86, 16, 4, 4),
                                        {.text = "", .size = 44, .color = Color::White(), .style = FontStyle::Bold,
                                         .autoSize = true, .minSize = 24});
    }
    return tip;
  };
  map.sparkeeffect = []() -> GameObject& { return Flash("Spark", homeart::SparkSprite(), palette::Yellow, 0.4f, 1.4f, 0.4f); };
  map.completeeffect = []() -> GameObject& { return Flash("Built", homeart::BurstSprite(), palette::Gold, 0.6f, 3.2f, 0.9f); };
}

// Children are created from back to front: buttons, level bar, balances, settings, the won screws'
// overlay, and the tutorial over them all. `map` and `lives` must exist already; the map is also
// changed here, receiving its build button and its home screen.
Home_Screen& BuildHomeScreen(Transform& canvas, MapManagment& map, LifeTimer& lives) {
  engine::RectTransform& page = engine::CreateWidget("HomeScreen", canvas, RectDef::Fill());
  auto& home = page.gameObject().AddComponent<Home_Screen>();
  Transform& root = page.transform();
  home.map = &map;

  // Build and Play first: the build button is moved back to the front of the panel after
  // the tutorial.
  auto build = BigButton(root, "BuildBtn", {-250, 250}, "Build", palette::Orange, Color::FromHex(0xE0701A));
  // Build goes to the map, while Play and Settings go to the home screen.
  build.button.onClick.AddListener([owner = engine::Ref<MapManagment>(&map)] {
    if (owner) owner->OnBuildClicked();
  });
  home.BuildBtn = &build.button.gameObject();
  map.BuildBtn = &build.button;
  auto play = BigButton(root, "PlayBtn", {250, 250}, "Play", palette::Green, palette::GreenDeep);
  play.button.onClick.AddListener([owner = engine::Ref<Home_Screen>(&home)] {
    if (owner) owner->Onplay();
  });
  home.PlayBtn = &play.button.gameObject();
  home.playButton = &play.button;
  // In landscape the two stand in the bottom corners, so the homes along the middle of the
  // wide map stay in view between them.
  for (auto [button, corner, x] : {std::tuple{&build.button, BottomLeft, 60.0f}, {&play.button, BottomRight, -60.0f}}) {
    // The portrait place is read back from what BigButton set, so moving a button there needs no
    // second edit here. Landscape keeps the height and the size and changes only the corner and x,
    // leaving 60 to the window's edge.
    auto& place = button->gameObject().AddComponent<ShapePlacement>();
    const auto* rect = button->GetComponent<engine::RectTransform>();
    place.portrait = RectDef::At(Bottom, rect->anchoredPosition(), rect->sizeDelta());
    place.landscape = RectDef::At(corner, {x, rect->anchoredPosition().y}, rect->sizeDelta());
    // Applied at once, so the button already has the place for the window's shape when the panel
    // is first drawn.
    place.Place();
  }

  // The level to play, over the buttons.
  const int level = GeneralDataManager::LevelNo();
  Image& mid = Rounded(root, "Mid_Bar", RectDef::At(Bottom, {0, 440}, {420, 96}), palette::Bar, 48);
  mid.raycastTarget = false;
  // Levels count from 0 inside and from 1 on the screen: a stored 0 reads "Level 1". The number is
  // taken once, when the panel is built.
  Label(mid.transform(), "Level", RectDef::Fill(20, 20, 4, 4), "Level " + std::to_string(level + 1), 52, Color::White(),
        {.shrinkTo = 24});
  home.Mid_Bar = &mid.gameObject();

  // The balances along the top.
  Transform& top = engine::CreateWidget("TopBar", root, RectDef::TopBand(0, 180)).transform();
  // Pills 300 wide at -350 and 350 cover 200 to 500 on either side of the centre, which leaves 400
  // in the middle for the lives panel of 300.
  home.CoinTxt = &Counter(top, "Coins", -350, &CreateCoinIcon);
  GameObject* screwGroup = nullptr;
  Transform* screwIcon = nullptr;
  // Only the screws ask for the pill and the icon, which become ScrewBox and TargetScrewBox below.
  // Counter fills both pointers whenever they are passed, so they can be used without a test.
  home.ScrewTxt = &Counter(top, "Screws", 350, &CreateScrewIcon, &screwGroup, &screwIcon);
  BuildLivesPanel(engine::CreateWidget("Lives", top, RectDef::At(Top, {0, -44}, {300, 96})).transform(), lives);
  // Settings, under the screw counter: the top right corner is free of the map's buttons.
  auto settings = engine::CreateButton("SettingButton", root, RectDef::At(TopRight, {-40, -190}, {110, 110}),
                                       palette::Bar, "⚙", ImageShape::Ellipse);
  if (settings.label) settings.label->SetFontSize(60);
  settings.button.onClick.AddListener([owner = engine::Ref<Home_Screen>(&home)] {
    if (owner) owner->OnSetting();
  });
  home.ScrewBox = screwGroup;
  home.TargetScrewBox = &screwIcon->gameObject();
  map.homeScreen = &home;

  // The screws won in the last level appear in the middle over a dimmed map.
  Image& overlay = engine::CreateImage("ScrewOverLay", root, RectDef::Fill(), palette::Dim);
  // The dimming is hidden at first and handed over, so the home screen can show it when there are
  // screws to award.
  overlay.gameObject().SetActive(false);
  home.ScrewOverLay = &overlay.gameObject();
  // The holder is a sibling created after the overlay, not its child: what it holds is drawn over
  // the dimming and does not vanish when the overlay is hidden.
  home.genrateHolder = &engine::CreateWidget("GenrateHolder", root, RectDef::At(Center, {0, 120}, {10, 10})).gameObject();
  home.screwTemplate = []() -> GameObject& {
    GameObject& screw = GameObject::Create("Won Screw");
    auto& rect = screw.AddComponent<engine::RectTransform>();
    // With a rect of 1 by 1 and an icon that fills it, the object's scale is also its size: a
    // scale of 80 gives a screw 80 wide.
    rect.SetSizeDelta({1.0f, 1.0f});
    CreateScrewIcon(screw.transform(), RectDef::Fill()).raycastTarget = false;
    return screw;
  };
  // The canvas counterpart of Flash. The burst grows from 360 x 0.4 = 144 to 360 x 1.3 = 468 while
  // it fades, and is destroyed after the same 0.7 seconds.
  home.SparkEffect = []() -> GameObject& {
    GameObject& spark = GameObject::Create("Won Spark");
    auto& rect = spark.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({360.0f, 360.0f});
    Image& burst = engine::CreateImage("Burst", spark.transform(), RectDef::Fill(), palette::Yellow);
    burst.sprite = homeart::BurstSprite();
    burst.raycastTarget = false;
    engine::TweenManager& tweens = engine::Engine::Current().tweens();
    spark.transform().SetLocalScale(glm::vec3(0.4f));
    tweens.Scale(spark.transform(), 1.3f, 0.7f).SetEase(engine::Ease::OutQuad);
    engine::TweenAlpha(burst, 0.0f, 0.7f);
    engine::Destroy(&spark, 0.7f);
    return spark;
  };

  // The build tutorial: the map dimmed, the build button brought over it, a hand on it.
  Image& tutorial = engine::CreateImage("tutorialscreen", root, RectDef::Fill(), palette::Dim);
  Label(tutorial.transform(), "Hint", RectDef::At(Center, {0, -140}, {900, 120}), "Spend your screws: build a home!",
        56, Color::White(), {.shrinkTo = 24});
  // The pointer is placed on the build button; its arrow bobs just above it.
  engine::RectTransform& hand = engine::CreateWidget("Hand", tutorial.transform(), RectDef::At(Center, {0, 0}, {10, 10}));
  Text& arrow = engine::CreateText("Arrow", hand.transform(), RectDef::At(Center, {0, 150}, {160, 140}),
                                   {.text = "▼", .size = 130, .color = palette::Yellow, .style = FontStyle::Bold});
  arrow.raycastTarget = false;
  // The arrow rises 30 above its resting height and returns, 0.45 seconds each way, without end.
  // It moves inside the hand, so placing the hand elsewhere does not disturb the motion.
  engine::Engine::Current()
      .tweens()
      .LocalMoveY(arrow.transform(), arrow.transform().localPosition().y + 30.0f, 0.45f)
      .SetEase(engine::Ease::InOutQuad)
      .SetLoops(-1, engine::LoopType::Yoyo);
  tutorial.gameObject().SetActive(false);
  // Registered through the same helper as a popup although it is a child of the home panel.
  hud::AdoptAsPopup(tutorial.gameObject());
  home.tutorialscreen = &tutorial.gameObject();
  home.handanimation = &hand.gameObject();
  return home;
}

// Expects the page panels in `screens` to be set and fills that object's icon, text and highlight
// fields. The bar is stretched along the whole bottom edge, and its tabs keep their own fixed
// width.
GameObject& BuildBottomBar(Transform& canvas, Screen_Manager& screens) {
  Image& bar = engine::CreateImage("BottumBar", canvas, RectDef{{0, 0}, {1, 0}, Bottom, {0, 0}, {0, kBottomBarHeight}},
                                   palette::Navy);
  // The last three members point at Ref fields inside the Screen_Manager, so the loop can store
  // each tab's parts there without knowing which tab it is on.
  struct Tab {
    std::string name, glyph;
    engine::Ref<engine::RectTransform> page;
    void (Screen_Manager::*select)();
    engine::Ref<GameObject>*icon, *text, *selected;
  };
  // An empty glyph means that the tab draws the coin icon instead of a character.
  const Tab tabs[] = {
      {"Shop", "", screens.shopPanel, &Screen_Manager::OnShopButtonClick, &screens.ShopIcon, &screens.Shoptxt,
       &screens.ShopSelected},
      {"Home", "⌂", screens.homePanel, &Screen_Manager::OnHomeButtonClick, &screens.HomeIcon, &screens.Hometxt,
       &screens.HomeSelected},
      {"Leaderboard", "♛", screens.leaderboardPanel, &Screen_Manager::OnLeaderboardButtonClick, &screens.LbIcon,
       &screens.Lbtxt, &screens.LbSelected},
  };
  // Three tabs of portrait width side by side, centred: a landscape window's extra width
  // stays bar on either side.
  constexpr float kTabWidth = 1080.0f / 3.0f;
  engine::Ref<Screen_Manager> owner(&screens);
  // The place comes from k, giving centres at -360, 0 and 360, so a skipped page leaves a gap and
  // the other tabs do not shift.
  for (int k = 0; k < 3; ++k) {
    const Tab& tab = tabs[k];
    if (!tab.page) continue;  // a page not built yet has no tab
    auto parts = engine::CreateButton(tab.name + "Tab", bar.transform(),
                                      RectDef::At(Bottom, {kTabWidth * static_cast<float>(k - 1), 0}, {kTabWidth, kBottomBarHeight}),
                                      Color::Clear());  // the bar shows through; the highlight marks the tab
    parts.image.cornerRadius = 0.0f;
    // Created before the icon and the text, the highlight lies behind them. Each tab starts
    // unselected.
    Image& selected = Rounded(parts.button.transform(), "Selected", RectDef::Fill(24, 24, 14, 14), palette::Blue, 40);
    selected.bottomColor = palette::BlueDeep;
    selected.raycastTarget = false;
    selected.gameObject().SetActive(false);
    engine::RectTransform& icon = engine::CreateWidget("Icon", parts.button.transform(), RectDef::At(Center, {0, 20}, {100, 100}));
    if (tab.glyph.empty())  // the shop's mark is its coin
      CreateCoinIcon(icon.transform(), RectDef::At(Center, {0, 0}, {84, 84})).raycastTarget = false;
    else
      engine::CreateText("Glyph", icon.transform(), RectDef::Fill(), {.text = tab.glyph, .size = 72, .color = Color::White()})
          .raycastTarget = false;
    Text& text = Label(parts.button.transform(), "Text", RectDef::At(Bottom, {0, 16}, {300, 50}), tab.name, 36,
                       Color::White(), {.shrinkTo = 24});
    text.raycastTarget = false;
    *tab.icon = &icon.gameObject();
    *tab.text = &text.gameObject();
    *tab.selected = &selected.gameObject();
    // `select` is copied out of the tab because the table is local and gone by the time of a
    // press; capturing `tab` by reference would leave it dangling.
    parts.button.onClick.AddListener([owner, select = tab.select] {
      if (owner) (owner.get()->*select)();
    });
  }
  // The caller keeps this object as home.BottumBar, so the tabs can be shown or hidden as one.
  return bar.gameObject();
}
