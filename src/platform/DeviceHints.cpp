/*
 * Answers the memory and processor queries directly from SDL, keeping nothing between calls.
 */
#include <SDL_cpuinfo.h>

#include "platform/Device.h"

namespace engine {

int SystemMemoryMB() { return SDL_GetSystemRAM(); }

int ProcessorCount() { return SDL_GetCPUCount(); }

}  // namespace engine
