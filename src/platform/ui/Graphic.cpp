/*
 * Gives a drawing widget its RectTransform: Awake adds one only when the lookup finds none.
 */
#include "platform/ui/Graphic.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::Awake() {
  if (!rectTransform()) gameObject().AddComponent<RectTransform>();
}

}  // namespace engine
