#pragma once
// Easing functions: map the linear progress of a tween (0 at its start, 1 at its end) to
// the fraction of the change applied. The Penner set; every one of them gives exactly 0 at
// 0 and exactly 1 at 1, so a tween lands on its end value.

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,  // amplitude 1, period 0.3 (0.45 for InOut)
  InBack, OutBack, InOutBack,           // overshoot 1.70158
  InBounce, OutBounce, InOutBounce,
};

// The eased fraction for progress `t`; t is clamped to [0, 1]. Back and Elastic leave
// [0, 1] on the way (that is their overshoot). Pure function, callable from anywhere.
float Evaluate(Ease ease, float t);

}  // namespace engine
