/*
 * Splits the clamped count into two digit sprites: 42 shows both, while 7 hides tens and puts ones
 * at local x 0.
 */
#include "puzzle/Bomb.h"

#include <algorithm>

void Bomb::Show(int count) {
  if (!tens || !ones) return;
  const int n = std::clamp(count, 0, 99);
  const bool two = n >= 10;
  tens->gameObject().SetActive(two);
  tens->SetSprite(digits[static_cast<std::size_t>(n / 10)]);
  ones->SetSprite(digits[static_cast<std::size_t>(n % 10)]);
  const glm::vec3 at = ones->transform().localPosition();
  ones->transform().SetLocalPosition({two ? digitWidth * 0.5f : 0.0f, at.y, at.z});
}
