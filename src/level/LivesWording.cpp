/*
 * Picks one of two wordings by whether a life can be given; without `lives`, withLife.
 */
#include "level/LivesWording.h"

#include "level/LifeTimer.h"
#include "platform/ui/Text.h"

void LivesWording::Refresh() {
  const Words& words = lives && lives->NoLifeToGive() ? withoutLife : withLife;
  if (message) message->SetText(words.message);
  if (action) action->SetText(words.action);
}
