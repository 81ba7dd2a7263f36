/*
 * Loads SDL_mixer at run time and hands out a table of its functions. LoadMixer does the work and
 * publishes the table through loadedApi, which LoadedMixer merely reads, so asking whether the
 * mixer is there cannot load it.
 */
#include "platform/audio/MixerLibrary.h"

#include <atomic>

#include "platform/SharedLibrary.h"

namespace engine {
namespace {

struct Loaded {
  // The soname of every SDL2_mixer release.
  SharedLibrary library{"libSDL2_mixer-2.0.so.0"};
  MixerLibrary api{};

  Loaded() {
    SharedLibrary& l = library;
    MixerLibrary& m = api;
    // A missing function leaves the library failed, saying which.
    static_cast<void>(l.Find("Mix_OpenAudio", m.OpenAudio) && l.Find("Mix_CloseAudio", m.CloseAudio) &&
        l.Find("Mix_QuerySpec", m.QuerySpec) && l.Find("Mix_AllocateChannels", m.AllocateChannels) &&
        l.Find("Mix_Volume", m.Volume) && l.Find("Mix_MasterVolume", m.MasterVolume) &&
        l.Find("Mix_PlayChannelTimed", m.PlayChannelTimed) && l.Find("Mix_HaltChannel", m.HaltChannel) &&
        l.Find("Mix_Playing", m.Playing) && l.Find("Mix_Pause", m.Pause) && l.Find("Mix_Resume", m.Resume) &&
        l.Find("Mix_LoadWAV_RW", m.LoadWAV_RW) && l.Find("Mix_FreeChunk", m.FreeChunk));
  }
};

std::atomic<const MixerLibrary*> loadedApi{nullptr};

}  // namespace

const MixerLibrary* LoadMixer(std::string& error) {
  // Built on the first call only, so a failed load is not tried again: later calls find the same
  // failed library and report its error.
  static Loaded loaded;
  if (!loaded.library.ok()) {
    error = loaded.library.error();
    return nullptr;
  }
  loadedApi.store(&loaded.api);
  return &loaded.api;
}

const MixerLibrary* LoadedMixer() { return loadedApi.load(); }

}  // namespace engine
