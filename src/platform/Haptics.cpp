/*
 * Turns haptic requests into timed rumble pulses. Haptics passes each request and each frame start
 * to its backend with the same unscaled clock, so due times and the current time compare directly.
 * ControllerRumble expands a request into pending pulses and sends those that are due to the open
 * controllers. Its controller list follows SDL's device events, which arrive through a watch
 * registered with the object's own address.
 */
#include "platform/Haptics.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {
namespace {

struct Step {
  double offset;  // seconds after the request
  std::uint16_t low, high;
  std::uint32_t milliseconds;
};

// A medium tap is one short, firm pulse; a warning is two, the second stronger, the way
// phones pattern their warning notification.
std::vector<Step> PatternOf(HapticKind kind) {
  switch (kind) {
    case HapticKind::MediumImpact: return {{0.0, 0x4000, 0x9000, 45}};
    // Requested at 10.0 s, the first pulse runs until 10.08 and the second starts at 10.16,
    // leaving a gap of 80 ms that keeps them distinct.
    case HapticKind::Warning: return {{0.0, 0x6000, 0xA000, 80}, {0.16, 0x8000, 0xC000, 110}};
  }
  return {};
}

}  // namespace

const char* ToString(HapticKind kind) {
  switch (kind) {
    case HapticKind::MediumImpact: return "medium impact";
    case HapticKind::Warning: return "warning";
  }
  return "unknown";
}

Haptics::Haptics(const FrameClock& clock, std::unique_ptr<HapticsBackend> backend)
    : clock_(clock), backend_(std::move(backend)) {}

void Haptics::Play(HapticKind kind) {
  spdlog::debug("Haptics: {}", ToString(kind));
  if (backend_) backend_->Play(kind, clock_.unscaledTime);
}

void Haptics::OnFrameStart() {
  if (backend_) backend_->Tick(clock_.unscaledTime);
}

// The instance id is stored beside the handle because a removal event names the controller by that
// id.
struct ControllerRumble::Controller {
  SDL_GameController* handle;
  SDL_JoystickID id;
};

ControllerRumble::ControllerRumble() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    spdlog::warn("ControllerRumble: SDL game controllers did not start ({}); no rumble", SDL_GetError());
    return;
  }
  // Set once the subsystem runs, so after a failed start the destructor neither removes a watch
  // nor quits a subsystem it does not hold.
  started_ = true;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
  SDL_AddEventWatch(&ControllerRumble::OnEvent, this);
}

ControllerRumble::~ControllerRumble() {
  if (!started_) return;
  // The watch goes first, so no event can reach Open or Close while the controllers are being
  // closed.
  SDL_DelEventWatch(&ControllerRumble::OnEvent, this);
  for (auto& c : controllers_) SDL_GameControllerClose(c->handle);
  controllers_.clear();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void ControllerRumble::Play(HapticKind kind, double realSeconds) {
  for (const Step& s : PatternOf(kind)) pending_.push_back({realSeconds + s.offset, s.low, s.high, s.milliseconds});
  // Sends a pulse with offset zero at once instead of on the next frame.
  Tick(realSeconds);
}

void ControllerRumble::Tick(double realSeconds) {
  // Pulses still in the future move to the front and due ones to the back, both in their old
  // order. At 10.0 s, pulses for 10.0 and 10.16 become 10.16, then 10.0, and the tail is played
  // and erased. Order matters when a slow frame makes two due together, as a new rumble replaces
  // the one running.
  auto due = std::stable_partition(pending_.begin(), pending_.end(),
                                   [&](const Pulse& p) { return p.at > realSeconds; });
  for (auto it = due; it != pending_.end(); ++it)
    for (auto& c : controllers_) SDL_GameControllerRumble(c->handle, it->low, it->high, it->milliseconds);
  pending_.erase(due, pending_.end());
}

int ControllerRumble::OnEvent(void* self, SDL_Event* event) {
  auto* rumble = static_cast<ControllerRumble*>(self);
  // SDL fills `which` differently here: a device index when added, an instance id when removed.
  if (event->type == SDL_CONTROLLERDEVICEADDED) rumble->Open(event->cdevice.which);
  if (event->type == SDL_CONTROLLERDEVICEREMOVED) rumble->Close(event->cdevice.which);
  return 0;
}

void ControllerRumble::Open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // Controllers present at start-up are announced again by an added event.
  if (std::any_of(controllers_.begin(), controllers_.end(), [&](auto& c) { return c->id == id; })) return;
  SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
  if (!handle) {
    spdlog::warn("ControllerRumble: controller {} did not open ({})", deviceIndex, SDL_GetError());
    return;
  }
  spdlog::info("ControllerRumble: '{}' connected{}", SDL_GameControllerName(handle),
               SDL_GameControllerHasRumble(handle) ? "" : " (it cannot rumble)");
  controllers_.push_back(std::make_unique<Controller>(Controller{handle, id}));
}

void ControllerRumble::Close(std::int32_t instanceId) {
  auto it = std::find_if(controllers_.begin(), controllers_.end(), [&](auto& c) { return c->id == instanceId; });
  // A removed device that was never opened, such as a plain joystick, has no entry.
  if (it == controllers_.end()) return;
  SDL_GameControllerClose((*it)->handle);
  controllers_.erase(it);
}

}  // namespace engine
