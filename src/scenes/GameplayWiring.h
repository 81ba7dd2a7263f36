#pragma once
// The gameplay scene's composition: hands each component the references it needs and
// connects what each announces to the components that react. Called by the scene builder
// once every component and view exists, before the first frame.

#include "scenes/GameplayHud.h"

class Level_Complete;

void WireGameplay(const GameplayParts& parts);

// The run-wide services (ads, remote values, run state, the toast) a level component is
// handed; WireGameplay hands them to the scene's, the home scene to its lives timer.
void HandServices(LifeTimer& lives);
void HandServices(CountDownTimer& countdown);
void HandServices(Level_Complete& screen);
