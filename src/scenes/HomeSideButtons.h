#pragma once
// The home screen's buttons of the side screens that open over the map, in a column at its
// left edge above Build (the daily rewards, the prize wheel): each a dark rounded tile with
// its picture and name. The daily rewards' one carries the badge of a waiting gift.

namespace engine {
class Button;
class Transform;
}  // namespace engine
class Home_Screen;

// The daily-reward button on the home panel `page`, calling Home_Screen::OnDailyReward;
// fills home.dailyBadge.
engine::Button& BuildDailyRewardButton(engine::Transform& page, Home_Screen& home);
// The prize wheel's button above it, calling Home_Screen::OnSpin.
engine::Button& BuildSpinButton(engine::Transform& page, Home_Screen& home);
