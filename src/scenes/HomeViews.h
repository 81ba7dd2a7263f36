#pragma once
// The views of the splash and home scenes, drawn with the UI toolkit and the home map's
// art. Each builder draws under the given parent and returns what its caller wires.

#include <vector>

#include "platform/Engine.h"

namespace engine {
class Button;
class Canvas;
class Image;
class Text;
class Transform;
}  // namespace engine
class Home_Screen;
class LifeTimer;
class LoadingScreen;
class MapManagment;
class Screen_Manager;

struct SplashViews {
  engine::GameObject& root;  // fills the parent
  engine::Image& logo;       // filled from the bottom
};
// The logo over the game's name on the menu gradient.
SplashViews BuildSplashView(engine::Transform& parent);

// The loading overlay over the whole of `canvas` (switched off), with its LoadingScreen
// wired to its label and bar.
LoadingScreen& BuildLoadingOverlay(engine::Transform& canvas);

struct HomeMapViews {
  engine::GameObject& map;  // carries the map picture
  std::vector<engine::Ref<engine::GameObject>> homes;
  std::vector<engine::Ref<engine::GameObject>> scaffolds;  // one per home, switched off
};
// The map picture at the origin with the homes on it, each with its padlock marker first,
// the outline it rises from and the scaffold it is built in.
HomeMapViews BuildHomeMap();

// Fills the home map's templates: flying screws, the tooltip (its label drawn on
// `labels`), the sparks and the completion burst.
void AssignMapTemplates(MapManagment& map, engine::Canvas& labels);

// The home panel under `canvas` with its Home_Screen: coins, lives (shown by `lives`) and
// screws, the level, Build and Play, the won screws' overlay and the build tutorial.
Home_Screen& BuildHomeScreen(engine::Transform& canvas, MapManagment& map, LifeTimer& lives);

inline constexpr float kBottomBarHeight = 190.0f;

// The bottom bar of the tabs whose pages exist, wired to the navigator; returns the bar.
engine::GameObject& BuildBottomBar(engine::Transform& canvas, Screen_Manager& screens);
