/*
 * Chooses a target frame rate from memory, texture size and processor count, and writes it to the
 * current engine's clock, so an engine must exist before ApplyDeviceFrameRate is called.
 */
#include "platform/Device.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "platform/Engine.h"
#include "platform/RenderSystem.h"

namespace engine {
namespace {

constexpr FrameRateTier kLow{"Low", 90, " this is Low systememory"};
constexpr FrameRateTier kMedium{"Medium", 120, " this is Medium systememory"};
constexpr FrameRateTier kHigh{"High", 150, " this is High systememory"};

}  // namespace

std::string_view PlatformName() { return SDL_GetPlatform(); }
std::string_view AppVersion() { return TORNEL_VERSION; }

// Without a render system the headless constant stands in, so a tier can still be chosen.
int MaxTextureSize() {
  const RenderSystem* render = RenderSystem::Find();
  return render ? render->maxTextureSize() : RenderSystem::kHeadlessMaxTexture;
}

// The weakest measure decides: 8 processors, 8192 px and 3000 MB give Medium, because 3000 is
// below 4000. The texture bounds are inclusive, so exactly 4096 px is still Medium, while exactly
// 8 processors or 4000 MB pass for High.
FrameRateTier PickFrameRateTier(int processors, int maxTexture, int memoryMB) {
  if (processors < 4 || maxTexture <= 2048 || memoryMB < 2000) return kLow;
  if (processors < 8 || maxTexture <= 4096 || memoryMB < 4000) return kMedium;
  return kHigh;
}

FrameRateTier ApplyDeviceFrameRate() {
  const int memory = SystemMemoryMB();
  const int texture = MaxTextureSize();
  const int processors = ProcessorCount();
  const FrameRateTier tier = PickFrameRateTier(processors, texture, memory);
  spdlog::info("{}{} (largest texture {} px, {} processors)", memory, tier.logText, texture, processors);
  Engine::Current().clock().targetFrameRate = tier.targetFrameRate;
  spdlog::info("Quality Level Set: {}", tier.name);
  return tier;
}

}  // namespace engine
