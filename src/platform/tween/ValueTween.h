#pragma once
// A tween that writes one value through a setter (internal to the tween engine). Every
// kind of tween, from Move to Path, is one of these with its own Motion.

#include <functional>
#include <memory>

#include "platform/tween/Motion.h"
#include "platform/tween/TweenCore.h"

namespace engine::detail {

template <class T>
class ValueTween final : public TweenCore {
 public:
  ValueTween(std::function<T()> getter, std::function<void(const T&)> setter, std::unique_ptr<Motion<T>> motion,
             double loopSeconds, Ease easing)
      : TweenCore(loopSeconds, easing), get_(std::move(getter)), set_(std::move(setter)), motion_(std::move(motion)) {}

 protected:
  void Startup() override { motion_->Begin(get_(), relative); }

  void Render(int loop, double local, bool /*callbacks*/) override {
    float linear = duration > 0 ? static_cast<float>(local / duration) : 1.0f;
    if (loopType == LoopType::Yoyo && loop % 2 == 1) linear = 1.0f - linear;
    TweenProgress p;
    p.linear = linear;
    p.eased = EaseAt(linear);
    p.cycle = loopType == LoopType::Incremental ? loop : 0;
    set_(motion_->At(p));
  }

 private:
  std::function<T()> get_;
  std::function<void(const T&)> set_;
  std::unique_ptr<Motion<T>> motion_;
};

}  // namespace engine::detail
