#pragma once
// Glass that breaks: on a glass board, and on any glass drawn on one. When its object is
// destroyed, or when Shatter() is called (a glass board let go by its last screw breaks
// where it hangs instead of falling), a burst of BrokenGlassParticles flies apart from its
// position, drawn just over its sprite. It bursts once per break: glass destroyed with the
// glass board it sits on leaves the one burst to the board. (The hammer's crack is not
// glass: it is ShatterEffect, which breaks any board into pieces of its own look.)

#include "platform/Component.h"
#include "platform/Engine.h"

class BrokenGlassEffect : public engine::Component {
 public:
  engine::Template BrokenGlassParticles;  // the burst, made as a root object

  // Bursts now, unless it already has since it last became active.
  void Shatter();
  bool shattered() const { return shattered_; }

 protected:
  void OnEnable() override { shattered_ = false; }
  void OnDestroy() override;

 private:
  bool shattered_ = false;
};
