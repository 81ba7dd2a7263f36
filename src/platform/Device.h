#pragma once
// What the device is and offers: the platform's name and the app's version, and, as the
// game's frame-rate choice reads them, memory, processors and the largest texture the
// renderer takes.

#include <string_view>

namespace engine {

// The running platform's name as SDL reports it ("Linux", "Android", "Windows", ...).
std::string_view PlatformName();
// This build's version text ("0.1.0").
std::string_view AppVersion();

// Physical memory in megabytes and logical processor cores: as SDL reports them on the
// desktop (DeviceHints.cpp), from the browser's hints in a page, where SDL knows neither.
int SystemMemoryMB();
int ProcessorCount();
// The largest texture side of the current engine's render module. Headless, and with no
// render module at all, 8192: what desktop renderers typically allow.
int MaxTextureSize();

struct FrameRateTier {
  std::string_view name;  // "Low", "Medium" or "High"
  int targetFrameRate;
  std::string_view logText;  // " this is <name> systememory"
};

// Low when any figure is weak (under 4 processors, largest texture 2048 or less, under
// 2000 MB), else Medium when any is middling (under 8 processors, 4096 or less, under
// 4000 MB), else High.
FrameRateTier PickFrameRateTier(int processors, int maxTexture, int memoryMB);

// Picks the tier of this device, logs its figures and the tier's name, and sets the
// current engine's target frame rate to it. The quality level is left as it is.
FrameRateTier ApplyDeviceFrameRate();

}  // namespace engine
