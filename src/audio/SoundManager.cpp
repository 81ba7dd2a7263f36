/*
 * Loads the sound definitions in a routine and plays them through child objects that each carry
 * one audio source. Start launches the loading, which repeats in rounds until each listed
 * definition has loaded, then waits and starts the music. Play looks a definition up by id, checks
 * the stored switch for its type and files the new playback in the one-shot or the loop list.
 * Update removes one-shots that have ended, while loops leave their list only through the Stop
 * methods. The switches live in the preferences, so a setter alone changes no sound;
 * SetSoundTypeOnOff also applies the change.
 */
#include "audio/SoundManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/GameObject.h"
#include "state/PrefManager.h"
#include "state/StoreKeys.h"

namespace {

constexpr const char* kLabel = "AudioClips";
// Where the definitions are authored (AudioClipInfo.h); listing only this folder spares
// launch a read of every other JSON asset.
constexpr const char* kFolder = "audio";
// Counted from the end of the loading round that completed the list, not from launch.
constexpr double kMusicDelaySeconds = 4;
// A definition that keeps failing (a damaged install) is retried this often, not every
// frame.
constexpr double kRetrySeconds = 1;

// The key carries its own default: a switch that was never stored reads as on when `missing` is 1.
bool ReadSwitch(const IntKey& key) { return Manager::PrefManager::GetBool(key.name, key.missing == 1); }

// Stops, destroys and removes every entry of `list` that `matches`, keeping the order of
// the rest.
template <class Match>
void StopWhere(std::vector<SoundManager::PlayingSound>& list, Match matches) {
  // The reference may be empty if the object was destroyed elsewhere, for example with its parent;
  // the entry is then just dropped. A live source is stopped before its object is destroyed.
  std::erase_if(list, [&](SoundManager::PlayingSound& p) {
    if (!matches(p)) return false;
    if (engine::AudioSource* source = p.AudioSource.get()) {
      source->Stop();
      engine::Destroy(&source->gameObject());
    }
    return true;
  });
}

}  // namespace

bool SoundManager::IsMusicOn() { return ReadSwitch(StoreKeys::IsMusicOn); }
void SoundManager::IsMusicOn(bool value) { Manager::PrefManager::SetBool(StoreKeys::IsMusicOn.name, value); }
bool SoundManager::IsSoundOn() { return ReadSwitch(StoreKeys::IsSoundOn); }
void SoundManager::IsSoundOn(bool value) { Manager::PrefManager::SetBool(StoreKeys::IsSoundOn.name, value); }
bool SoundManager::IsVibrationOn() { return ReadSwitch(StoreKeys::IsVibrationOn); }
void SoundManager::IsVibrationOn(bool value) { Manager::PrefManager::SetBool(StoreKeys::IsVibrationOn.name, value); }

void SoundManager::Start() { StartRoutine(LoadSounds()); }

// Each round lists the locations, loads those not yet registered and waits for all of them. If 1
// of 10 files is bad, the first round registers 9 and later rounds load only the remaining one, a
// second apart, until it succeeds.
engine::Routine SoundManager::LoadSounds() {
  auto* loader = engine::Engine::Current().GetModule<engine::AssetLoader>();
  // Without a loader the routine ends for good; there is no retry.
  if (!loader) {
    spdlog::error("SoundManager: no asset loader, so no sounds; add one with engine::AddAudio at start-up");
    co_return;
  }
  // The completions hold this reference instead of a bare `this`, because a load may finish after
  // the manager is destroyed. get() then gives null and the result is dropped.
  const engine::Ref<SoundManager> self(this);
  for (;;) {
    const auto locations = loader->LoadResourceLocations(kLabel, kFolder);
    // Wait conditions capture by reference: the routine's frame outlives every wait.
    co_await engine::WaitUntil([&locations] { return locations->isDone(); });

    std::vector<engine::AssetHandle<AudioClipInfo>> loads;
    for (const engine::AssetLocation& location : locations->result()) {
      if (registeredLocations_.count(location.primaryKey)) continue;
      auto load = loader->LoadAsset<AudioClipInfo>(location, &AudioClipInfo::Read);
      load->completed = [self, key = location.primaryKey](const engine::AsyncRequest<AudioClipInfo>& done) {
        // A failed location is not registered, which is what makes the next round try it again.
        if (done.status() != engine::AsyncStatus::Succeeded) {
          spdlog::warn("SoundManager: {}", done.error());
          return;
        }
        const AudioClipInfo& a = done.result();
        if (SoundManager* manager = self.get()) {
          manager->registeredLocations_.insert(key);
          manager->_soundInfos.push_back({a.id, a.audioClip, a.type, a.playAndLoopOnStart, a.clipVolume});
        }
      };
      loads.push_back(std::move(load));
    }
    co_await engine::WaitUntil([&loads] {
      return std::all_of(loads.begin(), loads.end(), [](const auto& l) { return l->isDone(); });
    });

    // A loop already started by an earlier round keeps playing; a second copy would double it.
    for (const SoundInfo& info : _soundInfos)
      if (info.PlayAndLoopOnStart && !Is_Playing_Music(info.ID)) Play(info.ID, true, 0);

    // Also true when `loads` is empty, so a round with nothing left to load counts as complete.
    const bool allLoaded = std::all_of(loads.begin(), loads.end(), [](const auto& l) {
      return l->status() == engine::AsyncStatus::Succeeded;
    });
    if (allLoaded) {
      co_await engine::Wait(kMusicDelaySeconds);
      // PlayMusic asks about the level only now, after the wait, so if the player has entered a
      // level in the meantime this stops music instead of starting it.
      PlayMusic(true);
      spdlog::info("All sounds loaded successfully and music started.");
      co_return;
    }
    spdlog::error("Not all sounds loaded successfully. Music will not start.");
    co_await engine::WaitRealtime(kRetrySeconds);
  }
}

void SoundManager::Update() {
  // The index moves on only past a live entry. Erasing shifts the next entry into slot `i`, so
  // advancing then would skip it.
  for (std::size_t i = 0; i < _playingAudioSources.size();) {
    engine::AudioSource* source = _playingAudioSources[i].AudioSource.get();
    if (source && source->isPlaying()) {
      ++i;
      continue;
    }
    if (source) engine::Destroy(&source->gameObject());
    _playingAudioSources.erase(_playingAudioSources.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void SoundManager::Play(const std::string& id, bool loop, float playDelay) {
  if (id.empty()) return;
  // A copy, which is also stored with the playback, so Stop can match by id or type without the
  // definition list.
  const std::optional<SoundInfo> info = GetSoundInfo(id);
  if (!info) return;
  if (info->Type == SoundType::Music && !IsMusicOn()) return;
  if (info->Type == SoundType::SoundEffect && !IsSoundOn()) return;

  // Reached only after the id, the definition and the switch have passed, so a refused call
  // creates no object.
  engine::AudioSource& source = CreateAudioSource(id);
  source.SetClip(info->AudioClip);
  source.SetLoop(loop);
  source.SetVolume(info->ClipVolume);
  if (playDelay > 0)
    source.PlayDelayed(playDelay);
  else
    source.Play();
  (loop ? _loopingAudioSources : _playingAudioSources).push_back({*info, &source});
}

void SoundManager::Stop(const std::string& id) {
  StopAllSounds(id, _playingAudioSources);
  StopAllSounds(id, _loopingAudioSources);
}

void SoundManager::Stop(SoundType type) {
  StopAllSounds(type, _playingAudioSources);
  StopAllSounds(type, _loopingAudioSources);
}

void SoundManager::StopAllSounds(const std::string& id, std::vector<PlayingSound>& list) {
  StopWhere(list, [&](const PlayingSound& p) { return p.SoundInfo.ID == id; });
}

void SoundManager::StopAllSounds(SoundType type, std::vector<PlayingSound>& list) {
  StopWhere(list, [&](const PlayingSound& p) { return p.SoundInfo.Type == type; });
}

void SoundManager::SetSoundTypeOnOff(SoundType type, bool isOn) {
  const bool current = type == SoundType::Music ? IsMusicOn() : IsSoundOn();
  // An unchanged value returns early, so switching on twice does not start the sounds again.
  // Below, the new value is stored before it is applied because Play reads the switch and would
  // refuse while it still said off.
  if (current == isOn) return;
  if (type == SoundType::Music)
    IsMusicOn(isOn);
  else
    IsSoundOn(isOn);
  if (isOn)
    PlayAtStart(type);
  else
    Stop(type);
}

void SoundManager::PlayMusic(bool play) {
  // An unset `inLevel` counts as no level on screen. Asking for music during a level falls through
  // to the stop below.
  if (play && !(inLevel && inLevel())) {
    if (!IsMusicOn()) return;
    PlayAtStart(SoundType::Music);
    return;
  }
  Stop(SoundType::Music);
}

void SoundManager::PlayAtStart(SoundType type) {
  // Play never adds definitions (only loader completions do), so the walk is safe.
  for (const SoundInfo& info : _soundInfos) {
    if (info.Type != type || !info.PlayAndLoopOnStart) continue;
    spdlog::debug("{} is music", info.ID);
    if (Is_Playing_Music(info.ID)) break;
    Play(info.ID, true, 0);
  }
}

std::optional<SoundManager::SoundInfo> SoundManager::GetSoundInfo(const std::string& id) const {
  // When two definitions share an id, the one whose load completed first is used.
  const auto it = std::find_if(_soundInfos.begin(), _soundInfos.end(), [&](const SoundInfo& s) { return s.ID == id; });
  if (it == _soundInfos.end()) return std::nullopt;
  return *it;
}

engine::AudioSource& SoundManager::CreateAudioSource(const std::string& id) {
  // Playbacks of one id share an object name, so the lists tell them apart by their source, not by
  // name.
  engine::GameObject& object = engine::GameObject::Create("sound_" + id, &transform());
  return object.AddComponent<engine::AudioSource>();
}

bool SoundManager::Is_Playing_Music(const std::string& soundName) const {
  const auto it = std::find_if(_loopingAudioSources.begin(), _loopingAudioSources.end(),
                               [&](const PlayingSound& p) { return p.SoundInfo.ID == soundName; });
  // The reference is tested first because the source may have been destroyed while its entry is
  // still listed.
  return it != _loopingAudioSources.end() && it->AudioSource && it->AudioSource->isPlaying();
}
