#pragma once
// Connects a screen to the rewarded ads, which outlive every scene: `react` runs each time
// a rewarded ad pays out `code`, for as long as `owner` lives. Called by the view builders.

#include <functional>
#include <string>

#include "platform/Object.h"

void WhenRewarded(const engine::Object& owner, std::string code, std::function<void()> react);
