#pragma once
// The gameplay scene's composition: hands each component the references it needs and
// connects what each announces to the components that react. Called by the scene builder
// once every component and view exists, before the first frame.

#include "scenes/GameplayHud.h"

void WireGameplay(const GameplayParts& parts);
