/*
 * Passes a component's requests on to the current engine, once the state of the component or its
 * owner allows them.
 */
#include "platform/Component.h"

#include <spdlog/spdlog.h>

#include "platform/Engine.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

// An override that calls this base version sets the bit as well, and Engine::RunHook then drops
// the component from that hook's list.
void Component::FixedUpdate() { hooksAbsent_ |= FrameHookBit(FrameHook::Fixed); }
void Component::Update() { hooksAbsent_ |= FrameHookBit(FrameHook::Update); }
void Component::LateUpdate() { hooksAbsent_ |= FrameHookBit(FrameHook::Late); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Only the flag changes in these cases. Engine::OnComponentAttached reads enabled_ when the
  // object or the held batch is activated later.
  if (destroyPending_ || !owner_->activeInHierarchy() || activationHeld_) return;
  if (on)
    Engine::Current().EnableComponent(*this);
  else
    Engine::Current().DisableComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!owner_->activeInHierarchy()) {
    spdlog::warn("StartRoutine: '{}' is inactive; activate the object before starting a routine",
                 owner_->name);
    return {};
  }
  Engine& e = Engine::Current();
  return e.routines().Start(*this, std::move(routine), e.clock().frameCount);
}

void Component::StopRoutine(const RoutineHandle& handle) { Engine::Current().routines().Stop(handle); }

void Component::StopAllRoutines() { Engine::Current().routines().StopAll(*this); }

}  // namespace engine
