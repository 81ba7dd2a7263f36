#pragma once
// SDL_mixer, loaded when a run opens an audio device rather than with the program. A
// headless run (the tests, the bots, the tools) plays nothing, and Debian's SDL_mixer
// brings every decoder it was built with (FluidSynth and its GLib, JACK and PulseAudio,
// MOD, MP3, FLAC, Opus), some twenty-five shared libraries whose loading was a fifth of a
// launch. Only the functions the audio system calls are looked up.

#include <SDL_mixer.h>

#include <string>

namespace engine {

struct MixerLibrary {
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_QuerySpec) QuerySpec;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_Volume) Volume;
  decltype(&Mix_MasterVolume) MasterVolume;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_Playing) Playing;
  decltype(&Mix_Pause) Pause;
  decltype(&Mix_Resume) Resume;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&Mix_FreeChunk) FreeChunk;
};

// SDL_mixer, loaded on the first call; null when it cannot be loaded, with `error` saying
// why (every call says it again).
const MixerLibrary* LoadMixer(std::string& error);
// SDL_mixer when an earlier LoadMixer loaded it, else null; never loads it.
const MixerLibrary* LoadedMixer();

}  // namespace engine
