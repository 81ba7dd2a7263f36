#pragma once
// Haptic feedback. The game asks for a kind of haptic; a backend turns it into what the
// device can do. The desktop backend rumbles every connected game controller; a phone
// build supplies a backend over the phone's vibrator. Every request is logged at debug
// level, so headless runs and machines without a controller still show it.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Engine.h"

union SDL_Event;

namespace engine {

enum class HapticKind { MediumImpact, Warning };

const char* ToString(HapticKind kind);

class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  // Starts the pattern of `kind`. `realSeconds` is the engine's real time now.
  virtual void Play(HapticKind kind, double realSeconds) = 0;
  // Called at the start of every frame, for patterns made of timed pulses.
  virtual void Tick(double /*realSeconds*/) {}
};

class Haptics : public EngineModule {
 public:
  // `backend` may be null (headless): requests are then only logged. `clock` is the
  // engine's and must outlive this module.
  Haptics(const FrameClock& clock, std::unique_ptr<HapticsBackend> backend);

  void Play(HapticKind kind);
  void OnFrameStart() override;

 private:
  const FrameClock& clock_;
  std::unique_ptr<HapticsBackend> backend_;
};

// Rumble on every open game controller, for the desktop. Starts SDL's game-controller
// subsystem, opens the controllers present and those plugged in later (it watches SDL's
// event queue, whoever pumps it), and closes them when they go. Without the subsystem it
// logs once and does nothing.
class ControllerRumble : public HapticsBackend {
 public:
  ControllerRumble();
  ~ControllerRumble() override;
  ControllerRumble(const ControllerRumble&) = delete;
  ControllerRumble& operator=(const ControllerRumble&) = delete;

  void Play(HapticKind kind, double realSeconds) override;
  void Tick(double realSeconds) override;
  int controllerCount() const { return static_cast<int>(controllers_.size()); }

 private:
  struct Pulse {
    double at;  // real time
    std::uint16_t low, high;
    std::uint32_t milliseconds;
  };
  struct Controller;
  static int OnEvent(void* self, SDL_Event* event);
  void Open(int deviceIndex);
  void Close(std::int32_t instanceId);

  bool started_ = false;
  std::vector<std::unique_ptr<Controller>> controllers_;
  std::vector<Pulse> pending_;
};

}  // namespace engine
