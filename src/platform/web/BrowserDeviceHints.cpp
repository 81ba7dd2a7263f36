// The device in a page: navigator.deviceMemory (gigabytes, rounded and capped at 8 by
// the browser; absent in some browsers, taken as 4) and navigator.hardwareConcurrency.

#include <emscripten.h>

#include "platform/Device.h"

namespace engine {

int SystemMemoryMB() {
  return EM_ASM_INT({ return Math.round((navigator.deviceMemory || 4) * 1024); });
}

int ProcessorCount() {
  return EM_ASM_INT({ return navigator.hardwareConcurrency || 1; });
}

}  // namespace engine
