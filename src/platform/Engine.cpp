/*
 * Drives the frame and the life of components and objects. An attached component is woken, then
 * enabled, which enters it in the per-hook lists and queues its Start; the frame runs pending
 * Starts, fixed steps, Update, routines, tweens, LateUpdate and rendering, then carries out queued
 * destruction and scene loads. Hooks may enable, disable or destroy things at almost any point, so
 * lists are walked by index, removal leaves a null to compact later, and destruction waits in a
 * queue.
 */
#include "platform/Engine.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <cstdlib>

#include "platform/Assert.h"
#include "platform/PreferenceStore.h"
#include "platform/Settings.h"
#include "platform/tween/TweenManager.h"

namespace engine {
namespace {

// Adds the milliseconds between its construction and the end of its scope to the given figure, so
// the block around it decides what is measured.
class PhaseTimer {
 public:
  explicit PhaseTimer(double& out) : out_(out), start_(std::chrono::steady_clock::now()) {}
  ~PhaseTimer() {
    out_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
  }
  PhaseTimer(const PhaseTimer&) = delete;
  PhaseTimer& operator=(const PhaseTimer&) = delete;

 private:
  double& out_;
  std::chrono::steady_clock::time_point start_;
};

// More fixed steps than this in one frame means the machine cannot keep up; the rest of
// the backlog is dropped instead of making the next frame longer still.
constexpr int kMaxFixedStepsPerFrame = 8;
// Absorbs rounding in summed times: with a step of 0.02, an accumulator at 0.0199995 still earns
// its step instead of slipping to the next frame.
constexpr double kStepTolerance = 1e-6;

}  // namespace

Engine* Engine::current_ = nullptr;

// The callable is passed down by reference and never forwarded, because it is called once for each
// object.
template <class F>
void Engine::PostOrder(GameObject& g, F&& f) {
  for (size_t i = 0; i < g.children_.size(); ++i) PostOrder(*g.children_[i], f);
  f(g);
}

Engine::Engine() : Engine(nullptr) {}

Engine::Engine(std::unique_ptr<PreferenceStore> prefs)
    : prefs_(prefs ? std::move(prefs) : PreferenceStore::InMemory()),
      settings_(std::make_unique<Settings>()),
      tweens_(std::make_unique<TweenManager>()) {
  if (current_) {
    spdlog::critical("Engine: a second engine was created while one exists; destroy the first");
    std::abort();
  }
  // Set before the scene manager is built, so code run by its constructor can already use
  // Current().
  current_ = this;
  scenes_ = std::make_unique<SceneManager>(*this);
}

// Scenes go first, while current_, routines, tweens and modules still exist for the OnDisable and
// OnDestroy hooks to use.
Engine::~Engine() {
  scenes_->UnloadAll();
  FlushDestroyed();
  routines_.Clear();
  tweens_->KillAll();
  // Modules go in reverse order of addition. The lookups are cleared on each turn because a
  // module's destructor may ask for another module and so cache a pointer that the next pop would
  // leave dangling.
  while (!modules_.empty()) {
    moduleLookups_.Clear();
    modules_.pop_back();
  }
  scenes_.reset();
  current_ = nullptr;
}

Engine& Engine::Current() {
  if (!current_) {
    spdlog::critical("Engine::Current: no engine exists; create an engine::Engine first");
    std::abort();
  }
  return *current_;
}

bool Engine::HasCurrent() { return current_ != nullptr; }

void Engine::Frame(float realSeconds) {
  profile_ = FrameProfile{};
  PhaseTimer total(profile_.total);
  FrameClock& c = clock_;
  c.unscaledDeltaTime = realSeconds < 0 ? 0 : realSeconds;
  // The cap applies before the scale: a 0.5 s stall with a maximum of 0.1 and a time scale of 2
  // gives 0.2. unscaledDeltaTime keeps the full 0.5.
  c.deltaTime = std::min(c.unscaledDeltaTime, c.maximumDeltaTime) * c.timeScale;
  c.frameCount += 1;
  c.time += c.deltaTime;
  c.unscaledTime += c.unscaledDeltaTime;

  {
    PhaseTimer t(profile_.input);
    for (auto& m : modules_) m->OnFrameStart();
  }
  RunPendingStarts();
  {
    PhaseTimer t(profile_.physics);
    fixedAccumulator_ += c.deltaTime;
    const float frameDelta = c.deltaTime;
    // With a step of 0.02, a deltaTime of 0.05 runs two steps and carries 0.01 over; a deltaTime
    // of 0.2 runs eight and drops the last 0.04. A fixed step of zero or less runs none.
    while (fixedAccumulator_ + kStepTolerance >= c.fixedDeltaTime && c.fixedDeltaTime > 0) {
      if (profile_.fixedSteps == kMaxFixedStepsPerFrame) {
        fixedAccumulator_ = 0;
        break;
      }
      c.inFixedStep = true;
      // FixedUpdate hooks read the step's length from the same deltaTime field; the frame's own
      // value is put back after the loop for Update and tweens.
      c.deltaTime = c.fixedDeltaTime;
      c.fixedTime += c.fixedDeltaTime;
      RunHook(FrameHook::Fixed, &Component::FixedUpdate);
      for (auto& m : modules_) m->OnFixedStep(c.fixedDeltaTime);
      fixedAccumulator_ -= c.fixedDeltaTime;
      ++profile_.fixedSteps;
    }
    c.inFixedStep = false;
    c.deltaTime = frameDelta;
  }
  // A second pass, so that components enabled during the fixed steps get their Start before this
  // frame's Update.
  RunPendingStarts();
  {
    PhaseTimer t(profile_.update);
    RunHook(FrameHook::Update, &Component::Update);
  }
  {
    PhaseTimer t(profile_.routines);
    routines_.Tick(c);
  }
  {
    PhaseTimer t(profile_.tweens);
    tweens_->Update(c.deltaTime, c.unscaledDeltaTime);
  }
  {
    PhaseTimer t(profile_.lateUpdate);
    RunHook(FrameHook::Late, &Component::LateUpdate);
  }
  {
    PhaseTimer t(profile_.render);
    for (auto& m : modules_) m->OnRender();
  }
  {
    PhaseTimer t(profile_.endOfFrame);
    // Destruction precedes scene loads, so objects destroyed this frame have had their hooks run
    // before a load is processed.
    FlushDestroyed();
    scenes_->ProcessLoads();
    for (auto& m : modules_) m->OnEndOfFrame();
  }
}

void Engine::RunPendingStarts() {
  // Start may enable further components; they start in this same pass.
  for (size_t i = 0; i < toStart_.size(); ++i) {
    Component* comp = toStart_[i].get();
    // A component disabled before its turn is dropped here and queued again by EnableComponent, as
    // it has not started. One disabled and enabled again may be queued twice; started_, set before
    // Start runs, makes the second entry a no-op.
    if (!comp || !comp->live_ || comp->started_) continue;
    comp->started_ = true;
    comp->Start();
  }
  toStart_.clear();
}

void Engine::RunHook(FrameHook which, void (Component::*hook)()) {
  // Components enabled during the pass are appended and wait for their Start next frame.
  HookList& list = hookLists_[static_cast<int>(which)];
  const std::uint8_t bit = FrameHookBit(which);
  // Fixed before the pass: a component disabled and enabled again by a hook gets a new place past
  // this count, and is not called there until the next pass.
  const size_t n = list.items.size();
  for (size_t i = 0; i < n; ++i) {
    Component* comp = list.items[i];
    if (!comp || !comp->started_) continue;
    (comp->*hook)();
    // The base hook ran: this component has none, so it leaves the list for good.
    if ((comp->hooksAbsent_ & bit) && list.items[i] == comp) {
      list.items[i] = nullptr;
      comp->hookSlot_[static_cast<int>(which)] = -1;
      list.holes = true;
    }
  }
  CompactHookList(which);
}

// Moves the remaining entries down over the nulls, keeping their order. Each hookSlot_ must follow
// its entry, as DisableComponent finds it by that index: with a hole at 1, the entry at 2 moves to
// 1 and its slot changes from 2 to 1.
void Engine::CompactHookList(FrameHook which) {
  HookList& list = hookLists_[static_cast<int>(which)];
  if (!list.holes) return;
  size_t w = 0;
  for (size_t r = 0; r < list.items.size(); ++r) {
    Component* c = list.items[r];
    if (!c) continue;
    c->hookSlot_[static_cast<int>(which)] = static_cast<int>(w);
    list.items[w++] = c;
  }
  list.items.resize(w);
  list.holes = false;
}

// Wakes and enables a component if its object is active; otherwise it sleeps until ActivateTree
// brings it back here. Repeated calls are harmless, since awoken_ and live_ guard each step.
void Engine::OnComponentAttached(Component& c) {
  if (holdDepth_ > 0) {
    c.activationHeld_ = true;
    heldActivation_.emplace_back(&c);
    return;
  }
  if (!c.gameObject().activeInHierarchy()) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  // Everything is checked again because Awake may have disabled the component, deactivated its
  // object or destroyed either.
  if (c.enabled_ && !c.live_ && !c.destroyPending_ && c.gameObject().activeInHierarchy()) EnableComponent(c);
}

void Engine::ReleaseActivation() {
  if (holdDepth_ == 0) {
    spdlog::warn("Engine::ReleaseActivation: no batch is held; pair it with HoldActivation");
    return;
  }
  if (--holdDepth_ > 0) return;
  std::vector<Ref<Component>> batch;
  // The batch is taken out first, so a hook that holds a new batch fills an empty list rather than
  // the one being walked.
  batch.swap(heldActivation_);
  // All flags are cleared before any component wakes; otherwise an ActivateTree call made from one
  // Awake would skip the components still marked as held.
  for (auto& r : batch)
    if (Component* c = r.get()) c->activationHeld_ = false;
  for (auto& r : batch)
    if (Component* c = r.get(); c && !c->destroyPending_) OnComponentAttached(*c);
}

void Engine::ActivateTree(GameObject& root) {
  // Top-down: a parent's components wake before its children's.
  for (size_t i = 0; i < root.components_.size(); ++i) {
    Component& c = *root.components_[i];
    if (c.activationHeld_ || c.destroyPending_) continue;
    // A hook just run may have switched this object off; the rest of its components and its
    // children then stay asleep.
    if (!root.activeInHierarchy()) return;
    OnComponentAttached(c);
  }
  for (size_t i = 0; i < root.children_.size(); ++i) {
    GameObject& child = *root.children_[i];
    if (child.activeSelf_ && root.activeInHierarchy()) ActivateTree(child);
  }
}

void Engine::DeactivateTree(GameObject& root) {
  // Children first, as for destruction.
  for (size_t i = 0; i < root.children_.size(); ++i) DeactivateTree(*root.children_[i]);
  for (size_t i = 0; i < root.components_.size(); ++i) {
    Component& c = *root.components_[i];
    // Stopped even for components that are not live. DisableComponent does not stop routines
    // itself, so disabling a component and deactivating its object differ in this.
    routines_.StopAll(c);
    if (c.live_) DisableComponent(c);
  }
}

void Engine::EnableComponent(Component& c) {
  if (c.live_) return;
  TORNEL_ASSERT(c.hookSlot_[0] < 0 && c.hookSlot_[1] < 0 && c.hookSlot_[2] < 0,
                "Engine::EnableComponent: a component that is not live still holds a place in a hook list");
  // Liveness, list places and the Start entry are all set before OnEnable, so a hook that disables
  // the component at once finds consistent state to undo.
  c.live_ = true;
  for (int h = 0; h < 3; ++h) {
    if (c.hooksAbsent_ & (1u << h)) continue;
    c.hookSlot_[h] = static_cast<int>(hookLists_[h].items.size());
    hookLists_[h].items.push_back(&c);
  }
  if (!c.started_) toStart_.emplace_back(&c);
  c.OnEnable();
}

void Engine::DisableComponent(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  for (int h = 0; h < 3; ++h) {
    if (c.hookSlot_[h] < 0) continue;
    const auto slot = static_cast<size_t>(c.hookSlot_[h]);
    auto& items = hookLists_[h].items;
    const bool atItsPlace = slot < items.size() && items[slot] == &c;
    TORNEL_ASSERT(atItsPlace, "Engine::DisableComponent: a live component is not at its place in a hook list");
    if (atItsPlace) {
      // Nulled, not erased: RunHook may be walking this list, and erasing would shift the entries
      // after it away from their hookSlot_ indices.
      items[slot] = nullptr;
      hookLists_[h].holes = true;
    }
    c.hookSlot_[h] = -1;
  }
  c.OnDisable();
}

void Engine::Destroy(GameObject* object, float delay) {
  if (!object || object->destroyPending_) return;
  // Only an immediate request marks the object. A delayed one leaves it fully usable, and a later
  // immediate call can still overtake it.
  if (delay <= 0) object->destroyPending_ = true;
  destroyQueue_.push_back({Ref<Object>(object), true, delay, clock_.frameCount});
}

void Engine::Destroy(Component* component, float delay) {
  if (!component || component->destroyPending_) return;
  if (delay <= 0) {
    component->destroyPending_ = true;
    component->owner_->lookups_.Clear();
  }
  destroyQueue_.push_back({Ref<Object>(component), false, delay, clock_.frameCount});
}

// Works in rounds: splits the queue into due and later entries, puts the later ones back, then
// destroys the due ones, so requests made by their hooks land in the queue for the next round.
void Engine::FlushDestroyed() {
  // Hooks run here may destroy more; those go in the same flush.
  constexpr int kMaxRounds = 16;
  int round = 0;
  for (; round < kMaxRounds && !destroyQueue_.empty(); ++round) {
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& p : destroyQueue_) {
      // Delays run on scaled time, once per flush, and not in the frame of the call. A delay of
      // 0.05 asked for in frame 10, at 0.02 per frame, leaves 0.03, 0.01, then -0.01, so the
      // object goes at the end of frame 13.
      if (p.remaining > 0 && p.sinceFrame < clock_.frameCount && round == 0) p.remaining -= clock_.deltaTime;
      (p.remaining <= kStepTolerance ? due : later).push_back(std::move(p));
    }
    destroyQueue_ = std::move(later);
    if (due.empty()) break;
    for (auto& p : due) {
      Object* o = p.target.get();
      // The target may already have gone with its parent, or through an earlier entry for the same
      // object.
      if (!o) continue;
      if (p.isObject)
        DestroyNow(static_cast<GameObject&>(*o));
      else
        DestroyComponentNow(static_cast<Component&>(*o));
    }
  }
  // Each round is a generation of OnDisable/OnDestroy hooks destroying more; a chain that
  // long is a hook destroying what re-creates itself.
  const bool settled = round < kMaxRounds || std::none_of(destroyQueue_.begin(), destroyQueue_.end(), [](const PendingDestroy& p) {
                         return p.remaining <= kStepTolerance;
                       });
  TORNEL_ASSERT(settled, "Engine::FlushDestroyed: destruction did not settle; an OnDestroy or OnDisable hook keeps destroying");
}

void Engine::DestroyNow(GameObject& g) {
  // Marked first, so no hook of the subtree finds a dying object; then the subtree
  // goes as on deactivation, then OnDestroy.
  PostOrder(g, [](GameObject& x) {
    x.destroyPending_ = true;
    for (auto& c : x.components_) c->destroyPending_ = true;
    x.lookups_.Clear();
  });
  DeactivateTree(g);
  PostOrder(g, [&](GameObject& x) {
    for (size_t i = 0; i < x.components_.size(); ++i) {
      Component& c = *x.components_[i];
      if (c.awoken_) c.OnDestroy();
    }
  });
  // Takes ownership so that the object leaves its parent's or scene's list first; the memory is
  // freed only when this goes out of scope, after all hooks of the subtree have run.
  std::unique_ptr<GameObject> owned;
  if (g.parent_) {
    owned = g.parent_->ReleaseChild(g);
  } else {
    auto& roots = g.scene_->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == &g; });
    if (it != roots.end()) {
      owned = std::move(*it);
      roots.erase(it);
    }
  }
}

void Engine::DestroyComponentNow(Component& c) {
  c.destroyPending_ = true;
  c.owner_->lookups_.Clear();
  routines_.StopAll(c);
  if (c.live_) DisableComponent(c);
  if (c.awoken_) c.OnDestroy();
  auto& list = c.owner_->components_;
  // Searched for only after the hooks, which may have added components and so invalidated an
  // earlier iterator.
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

// A false from `visit` ends the whole walk, across both scenes. A dying object, or an inactive one
// when those are left out, hides its subtree too. `visit` must not add or remove roots or
// children, as their lists are being iterated.
void Engine::ForEachObject(const std::function<bool(GameObject&)>& visit, bool includeInactive) {
  std::function<bool(GameObject&)> walk = [&](GameObject& g) {
    if (g.destroyPending_ || (!includeInactive && !g.activeSelf_)) return true;
    if (!visit(g)) return false;
    for (auto& ch : g.children_)
      if (!walk(*ch)) return false;
    return true;
  };
  for (Scene* s : {&scenes_->activeScene(), &scenes_->persistentScene()})
    for (auto& root : s->roots_)
      if (!walk(*root)) return;
}

void Destroy(GameObject* object, float delay) { Engine::Current().Destroy(object, delay); }
void Destroy(Component* component, float delay) { Engine::Current().Destroy(component, delay); }

void DontDestroyOnLoad(GameObject& object) {
  // The whole tree is kept: the topmost ancestor is handed over and the object stays under its
  // parent.
  GameObject* root = &object;
  while (root->transform().parent()) root = &root->transform().parent()->gameObject();
  if (root != &object)
    spdlog::info("DontDestroyOnLoad: keeping '{}' through its root '{}'", object.name, root->name);
  Engine& e = Engine::Current();
  e.scenes().KeepAcrossLoads(*root);
}

GameObject& Instantiate(const Template& tmpl, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
  Engine& e = Engine::Current();
  // Held until parent, position and rotation are set, so Awake and OnEnable see the final
  // placement. Inside an outer batch, activation waits for that one to end.
  e.HoldActivation();
  GameObject& root = tmpl();
  if (parent) root.transform().SetParent(parent, true);
  root.transform().SetPosition(position);
  root.transform().SetRotation(rotation);
  e.ReleaseActivation();
  return root;
}

}  // namespace engine
