/*
 * Assembles the home scene by creating the camera, the map, the screens and the popups and
 * pointing their component fields at one another. The builders return references to what they
 * made, and the wiring between them happens here. Order counts: a component is built before the
 * one that takes it, and panels under the one canvas are created in drawing order, so popups come
 * after the pages and the splash last. Events that cross components go through signals: claims and
 * prizes refresh the home screen, a lack of coins opens the shop tab, and Play passes the loading
 * overlay to SceneFlow.
 */
#include "scenes/HomeScene.h"

#include "audio/ButtonSound.h"
#include "audio/SoundManager.h"
#include "home/Home_Screen.h"
#include "home/MapManagment.h"
#include "home/MapMovement.h"
#include "ads/AdsController.h"
#include "level/LifeTimer.h"
#include "level/ShopPopUp.h"
#include "online/HostedServices.h"
#include "online/LeaderboardManager.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Widgets.h"
#include "platform/ui/RectTransform.h"
#include "puzzle/LevelLoader.h"
#include "ads/AdsController.h"
#include "scenes/DailyChallengeViews.h"
#include "scenes/DailyRewardsScreen.h"
#include "scenes/GameplayScene.h"
#include "scenes/GameplayWiring.h"
#include "scenes/HomeArt.h"
#include "scenes/HomeSideButtons.h"
#include "scenes/HomeViews.h"
#include "scenes/HudWidgets.h"
#include "scenes/MenuCamera.h"
#include "scenes/PersistentAds.h"
#include "scenes/PersistentAudio.h"
#include "scenes/PersistentServices.h"
#include "scenes/LeaderboardScreen.h"
#include "scenes/RateUsScreen.h"
#include "scenes/RunWide.h"
#include "scenes/SettingsScreen.h"
#include "scenes/ShopScreen.h"
#include "scenes/SpinScreen.h"
#include "scenes/TimerViews.h"
#include "screens/DailyRewardManager.h"
#include "screens/RateUs.h"
#include "screens/Setting.h"
#include "screens/Spin_Screen.h"
#include "shell/LoadingScreen.h"
#include "shell/PopupStack.h"
#include "shell/SceneFlow.h"
#include "shell/Screen_Manager.h"
#include "shell/ToastManager.h"
#include "state/CrossSceneState.h"
#include "state/Wallet.h"

namespace {

// The map is drawn for a view kViewHalfHeight high; the build closes in to three fifths.
constexpr float kZoomedHalfHeight = kViewHalfHeight * 0.6f;

}  // namespace

// The scene argument stays unnamed because the objects are made through GameObject::Create and
// CreateCanvas, not through it.
void BuildHomeScene(engine::Scene&) {
  // These calls come first: the wiring below reads SoundManager::Inst(), HostedServices::Inst()
  // and ServiceToHand<AdsController>() once and stores the results in fields.
  EnsurePersistentAudio();
  EnsurePersistentServices();
  EnsureGameServerClients();
  EnsurePersistentAds();
  engine::Camera& camera = CreateMenuCamera();

  // The map and its homes.
  HomeMapViews world = BuildHomeMap();
  // MapManagment sits on an object of its own while MapMovement sits on the map it moves, so each
  // is given a pointer to the other.
  auto& homes = engine::GameObject::Create("MapManagment").AddComponent<MapManagment>();
  auto& movement = world.map.AddComponent<MapMovement>();
  movement.map = &world.map;
  movement.homes = &homes;
  homes.mapMovement = &movement;
  homes.mainCamera = &camera;
  // The default position is copied from the camera as it stands now, so any change to its starting
  // place must come before this line.
  homes.cameraDefaultPosition = camera.transform().position();
  homes.cameraDefaultSize = kViewHalfHeight;
  homes.cameraZoomSize = kZoomedHalfHeight;
  homes.AllHomes = world.homes;
  homes.Scaffolds = world.scaffolds;
  // Homes() is also the list BuildHomeMap walks, so index k means the same home in AllHomes,
  // Scaffolds and HomeAmount. Filtering or reordering one of them would charge the wrong amount
  // for a home.
  for (const homeart::HomeSpot& spot : homeart::Homes()) homes.HomeAmount.push_back(spot.amount);
  engine::Canvas& labels = engine::CreateCanvas("MapLabels", 1);
  AssignMapTemplates(homes, labels);
  auto& lives = engine::GameObject::Create("LifeTimer").AddComponent<LifeTimer>();
  HandServices(lives);
  // One Wallet serves the map, the lives, the shop, the daily rewards and the wheel, so the single
  // onShort connection below covers them all.
  auto& wallet = engine::GameObject::Create("Wallet").AddComponent<Wallet>();
  homes.wallet = &wallet;
  lives.wallet = &wallet;

  // The screens, in the order they are drawn.
  engine::Canvas& canvas = engine::CreateCanvas("Home", 5);
  engine::Transform& root = canvas.transform();
  // Every popup and side screen of the home scene is one of this stack's.
  auto& popups = canvas.gameObject().AddComponent<PopupStack>();
  // The manager is created before its pages, and its panel fields are filled in as each page is
  // built.
  auto& screens = canvas.gameObject().AddComponent<Screen_Manager>();
  screens.popups = &popups;
  screens.canvasRectTransform = canvas.GetComponent<engine::RectTransform>();
  Home_Screen& home = BuildHomeScreen(root, homes, lives);
  screens.HomeScreen = &home.gameObject();
  screens.homePanel = home.GetComponent<engine::RectTransform>();
  home.screens = &screens;
  home.runState = CrossSceneState::Inst();
  home.remote = HostedServices::Inst();
  home.sound = SoundManager::Inst();
  screens.runState = CrossSceneState::Inst();

  // The other two pages of the bottom bar, drawn over the home panel, and the bar over all.
  ShopPopUp& shop = BuildShopScreen(root, ShopPlace::TabPage);
  shop.wallet = &wallet;
  shop.lifeTimer = &lives;
  shop.ads = ServiceToHand<AdsController>();
  shop.remote = ServiceToHand<HostedServices>();
  shop.screens = &screens;
  screens.Shop = &shop.gameObject();
  screens.shopPanel = shop.GetComponent<engine::RectTransform>();
  LeaderboardManager& leaderboard = BuildLeaderboardScreen(root, kBottomBarHeight);
  screens.Leaderboard = &leaderboard.gameObject();
  screens.leaderboardPanel = leaderboard.GetComponent<engine::RectTransform>();
  // The bar must follow the three panel assignments: BuildBottomBar reads homePanel, shopPanel and
  // leaderboardPanel and leaves out the tab of a page that is not set.
  home.BottumBar = &BuildBottomBar(root, screens);

  OutOfLifeViews outOfLives = BuildOutOfLifePopup(root, lives);
  // On the home map the popup's way home is simply closing it.
  outOfLives.home.onClick.RemoveAllListeners();
  // The popup is held through a Ref and tested at the click, so a press after it is gone does
  // nothing more than give feedback.
  outOfLives.home.onClick.AddListener([popup = engine::Ref<engine::GameObject>(&outOfLives.root)] {
    ClickFeedback();
    if (popup) ClosePopup(*popup);
  });
  home.addmorelife = &outOfLives.root;
  Setting& setting = BuildSettingsScreen(root, SettingsPlace::Home);
  screens.SettingScreen = &setting.gameObject();
  RateUs& rate = BuildRateUsScreen(root);
  setting.rateus = &rate.gameObject();
  home.rateus = &rate.gameObject();
  DailyRewardManager& daily = BuildDailyRewardsScreen(root, wallet, ServiceToHand<AdsController>());
  screens.DailyRewards = &daily.gameObject();
  daily.onClaimed.Connect(home, [&home] { home.Update_Ui(); });
  BuildDailyRewardButton(home.transform(), home);
  Spin_Screen& wheel = BuildSpinScreen(root, wallet, ServiceToHand<AdsController>(), home);
  screens.Spin = &wheel.gameObject();
  wheel.onPrizeShown.Connect(home, [&home] { home.Update_Ui(); });
  BuildSpinButton(home.transform(), home);
  BuildDailyChallengeButton(home.transform(), BuildDailyChallengeScreen(root));
  // One toast is shared by the home, settings and rate screens; it is built after the popups so
  // that its message shows over them.
  home.toast = &hud::BuildToast(root);
  setting.toast = home.toast;
  rate.toast = home.toast;
  // Short of coins on the map: the toast, and the shop tab slides in.
  wallet.onShort.Connect(home, [&home, &screens](Currency currency) {
    // A shortage of any other currency, such as screws, ends here. For coins the tab changes only
    // when Shop is not already the selected one.
    if (currency != Currency::Coin) return;
    if (home.toast) home.toast->ShowToast("Not enough coins!", 1.0f);
    if (screens.shopPanel && screens.selectedTab() != ScreenType::Shop) screens.OnShopButtonClick();
  });
  home.hasLevel = [](int level) { return HasLevelFile(ShippedLevelFolder(), level); };

  // Created after the pages, popups and toast, the overlay covers them all while a level loads.
  LoadingScreen& loading = BuildLoadingOverlay(root);
  screens.LoadingScreen = &loading.gameObject();
  home.loadingscreen = &loading.gameObject();
  home.onPlay.Connect(loading, [&loading] { SceneFlow::Play(loading); });

  SplashViews splash = BuildSplashView(root);
  // The splash is built hidden and handed to the screen manager, which has the only field set to
  // it here.
  splash.root.SetActive(false);
  screens.Splashscreen = &splash.root;
  // A new day's gift waits for the splash to go.
  screens.onSplashDone.Connect(home, [&home] { home.checkdailyreward(); });

  // The back key with no popup open leaves the Shop or Leaderboard tab for the Home tab.
  popups.onBackWithNothingOpen.Connect(screens, [&screens] {
    // On the Home tab already, the back key changes nothing here.
    if (screens.selectedTab() != ScreenType::HomeScreen) screens.OnHomeButtonClick();
  });

  // What the navigator announces and the sound manager answers.
  screens.onClickFeedback.AddListener(&ClickFeedback);
  // Without a sound manager nothing is connected; with one, music waits for the screens to
  // announce their start, and the music setting is read at that moment rather than now.
  if (SoundManager* sound = SoundManager::Inst())
    screens.onStarted.Connect(*sound, [sound] { sound->PlayMusic(SoundManager::IsMusicOn()); });
}
