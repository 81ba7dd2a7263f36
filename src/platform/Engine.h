#pragma once
// The engine context: one per process (tests make one per test). It owns the clock, the
// scenes, the routine and tween schedulers, the preference store, the modules (input,
// physics, rendering, audio) and the registry of the game's singletons, and runs the
// frame. Game code reaches it through Engine::Current(); there is no other global.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/TypeLookups.h"

#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/RoutineScheduler.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace engine {

class TweenManager;
class PreferenceStore;
class Settings;

// A subsystem that takes part in the frame. Hooks run in the order the modules were added.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual void OnFrameStart() {}              // before anything else: input events
  virtual void OnFixedStep(float /*dt*/) {}   // after the FixedUpdate hooks of one step
  virtual void OnRender() {}                  // after LateUpdate
  virtual void OnEndOfFrame() {}              // after destruction and scene loads
};

// The per-frame hooks, each called from its own list of the components that have it.
enum class FrameHook : std::uint8_t { Fixed, Update, Late };
constexpr std::uint8_t FrameHookBit(FrameHook h) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(h)); }

// Milliseconds spent in each phase of the last frame.
struct FrameProfile {
  double input = 0, physics = 0, update = 0, routines = 0, tweens = 0, lateUpdate = 0,
         render = 0, endOfFrame = 0, total = 0;
  int fixedSteps = 0;
};

class Engine {
 public:
  // Makes this engine the current one; only one may exist at a time. Without a store the
  // engine keeps preferences in memory only.
  Engine();
  explicit Engine(std::unique_ptr<PreferenceStore> prefs);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  // Runs one frame whose real length is `realSeconds` (see Lifecycle.md for the phases).
  void Frame(float realSeconds);

  // Asks the program's loop to end after the current frame (a closed window, a finished
  // headless script or benchmark).
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  FrameClock& clock() { return clock_; }
  SceneManager& scenes() { return *scenes_; }
  RoutineScheduler& routines() { return routines_; }
  TweenManager& tweens() { return *tweens_; }
  PreferenceStore& prefs() { return *prefs_; }
  Settings& settings() { return *settings_; }
  // The game's singletons by type (SingletonComponent::Inst() reads it).
  Registry& registry() { return registry_; }
  const FrameProfile& profile() const { return profile_; }
  // True the first time `what` is noted in this engine's life: a fault met on every frame
  // is logged once.
  bool FirstNotice(std::string_view what) { return notices_.emplace(what).second; }

  // Changes whenever a transform moves or an object's layer changes, anywhere: a physics
  // world that sees the same value as at its last step knows that nothing it follows moved.
  std::uint64_t sceneEdits() const { return sceneEdits_; }
  static void NoteSceneEdit() {
    if (current_) ++current_->sceneEdits_;
  }

  // Adds a module; the engine owns it from then on.
  template <class T> T& AddModule(std::unique_ptr<T> m) {
    T& ref = *m;
    modules_.push_back(std::move(m));
    moduleLookups_.Clear();
    return ref;
  }
  // The first module of type T (or derived from it), or null; the answer is kept until a
  // module is added (TypeLookups.h).
  template <class T> T* GetModule() const {
    T* found = nullptr;
    if (moduleLookups_.Find(found)) return found;
    for (auto& m : modules_)
      if (auto* t = dynamic_cast<T*>(m.get())) {
        found = t;
        break;
      }
    return moduleLookups_.Keep(found);
  }
  // Every module of type T, in the order they were added (e.g. several physics worlds).
  template <class T> std::vector<T*> GetModules() const {
    std::vector<T*> out;
    for (auto& m : modules_)
      if (auto* t = dynamic_cast<T*>(m.get())) out.push_back(t);
    return out;
  }

  // --- object lifetime (use the free functions below) ---
  void Destroy(GameObject* object, float delay);
  void Destroy(Component* component, float delay);
  // Objects created while a batch is held are activated together when the outermost
  // batch ends (scene builds and templates hold one).
  void HoldActivation() { ++holdDepth_; }
  void ReleaseActivation();
  bool activationHeld() const { return holdDepth_ > 0; }

  // Hooks called by GameObject and Component.
  void OnComponentAttached(Component& c);
  void ActivateTree(GameObject& root);
  void DeactivateTree(GameObject& root);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  // Destroys `object` now: hooks of the subtree, then memory. Used by the end-of-frame
  // flush and by scene unloading; game code calls Destroy().
  void DestroyNow(GameObject& object);

  // Visits every object of the loaded scenes depth-first, active scene first.
  void ForEachObject(const std::function<bool(GameObject&)>& visit, bool includeInactive);

 private:
  // Visits the subtree of `g` children first.
  template <class F> static void PostOrder(GameObject& g, F&& f);
  void RunPendingStarts();
  void RunHook(FrameHook which, void (Component::*hook)());
  void CompactHookList(FrameHook which);
  void FlushDestroyed();
  void DestroyComponentNow(Component& c);

  static Engine* current_;
  FrameClock clock_;
  FrameProfile profile_;
  std::uint64_t sceneEdits_ = 0;
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<SceneManager> scenes_;
  RoutineScheduler routines_;
  std::unique_ptr<TweenManager> tweens_;
  std::vector<std::unique_ptr<EngineModule>> modules_;
  TypeLookups moduleLookups_;  // GetModule's answers
  Registry registry_;
  std::set<std::string, std::less<>> notices_;

  // Per FrameHook: the live components that may have that hook, in order of OnEnable.
  struct HookList {
    std::vector<Component*> items;  // null: left during a pass, compacted after it
    bool holes = false;
  };
  HookList hookLists_[3];
  std::vector<Ref<Component>> toStart_;
  std::vector<Ref<Component>> heldActivation_;
  int holdDepth_ = 0;
  double fixedAccumulator_ = 0;
  bool quitRequested_ = false;

  struct PendingDestroy {
    Ref<Object> target;
    bool isObject;
    double remaining;
    std::uint64_t sinceFrame;  // the delay counts from the frame after the call
  };
  std::vector<PendingDestroy> destroyQueue_;
};

// Destroys an object (with its children and components) or one component at the end of
// the frame, or after `delay` seconds of game time. Null is ignored.
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);
// Keeps `object` (moved to the root if it is a child) alive across scene loads.
void DontDestroyOnLoad(GameObject& object);

// A template builds an object tree at the origin and returns its root.
using Template = std::function<GameObject&()>;
// Builds `tmpl`, places its root at a world position and rotation under `parent`, then
// activates the new objects together.
GameObject& Instantiate(const Template& tmpl, const glm::vec3& position = glm::vec3(0),
                        const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                        Transform* parent = nullptr);

// The first live component of type T in the loaded scenes (active objects only, unless
// asked for), or nullptr. Components waiting for destruction are not live.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  Engine::Current().ForEachObject(
      [&](GameObject& g) {
        for (auto& c : g.components())
          if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) {
            found = t;
            return false;
          }
        return true;
      },
      includeInactive);
  return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  Engine::Current().ForEachObject(
      [&](GameObject& g) {
        for (T* t : g.GetComponents<T>()) out.push_back(t);
        return true;
      },
      includeInactive);
  return out;
}

}  // namespace engine
