// SDL_mixer in the browser: linked into the program (a page loads no shared libraries),
// with the same table of functions the audio system calls on the desktop.

#include "platform/audio/MixerLibrary.h"

namespace engine {
namespace {

constexpr MixerLibrary kLinked{&Mix_OpenAudio, &Mix_CloseAudio,   &Mix_QuerySpec, &Mix_AllocateChannels,
                               &Mix_Volume,    &Mix_MasterVolume, &Mix_PlayChannelTimed, &Mix_HaltChannel,
                               &Mix_Playing,   &Mix_Pause,        &Mix_Resume,    &Mix_LoadWAV_RW,
                               &Mix_FreeChunk};
bool opened = false;

}  // namespace

const MixerLibrary* LoadMixer(std::string&) {
  opened = true;
  return &kLinked;
}

const MixerLibrary* LoadedMixer() { return opened ? &kLinked : nullptr; }

}  // namespace engine
