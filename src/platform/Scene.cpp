/*
 * Holds the scene builders and carries out scene changes at one point of the frame. LoadScene and
 * LoadSceneAsync only record a request; ProcessLoads later calls Switch, which installs an empty
 * scene, destroys the old roots and runs the builder. A pending LoadScene goes first, then at most
 * one permitted background load.
 */
#include "platform/Scene.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/Engine.h"

namespace engine {

Scene::Scene(std::string name, bool persistent) : name_(std::move(name)), persistent_(persistent) {}
Scene::~Scene() = default;

SceneManager::SceneManager(Engine& engine)
    : engine_(engine),
      active_(std::make_unique<Scene>("", false)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", true)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
  if (name.empty() || !builder) {
    spdlog::warn("SceneManager::Register: a scene needs a name and a builder");
    return;
  }
  builders_[name] = std::move(builder);
}

void SceneManager::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    spdlog::error("LoadScene: no scene named '{}' is registered; register it at start-up", name);
    return;
  }
  // Only one name is kept, so a later call before ProcessLoads replaces the earlier one.
  pendingLoad_ = name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!HasScene(name)) {
    spdlog::error("LoadSceneAsync: no scene named '{}' is registered; register it at start-up", name);
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  asyncLoads_.push_back(op);
  return op;
}

void SceneManager::KeepAcrossLoads(GameObject& root) {
  if (root.scene_ == persistent_.get()) return;
  auto& roots = root.scene_->roots_;
  auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == &root; });
  // An object that is not a root of its scene stays where it is.
  if (it == roots.end()) return;
  // Ownership leaves the slot before the erase; erasing a slot that still owned the object would
  // delete it.
  std::unique_ptr<GameObject> owned = std::move(*it);
  roots.erase(it);
  owned->SetSceneRecursive(persistent_.get());
  persistent_->roots_.push_back(std::move(owned));
}

void SceneManager::ProcessLoads() {
  if (!pendingLoad_.empty()) {
    std::string name;
    // Empties the request before switching, so a LoadScene call made by the builder or by a dying
    // object survives until the next ProcessLoads.
    name.swap(pendingLoad_);
    Switch(name);
  }
  // Building a scene is code, so the loading part is over by the first frame's end; the
  // operation then waits at 0.9 for permission to switch. One switch per frame.
  for (auto it = asyncLoads_.begin(); it != asyncLoads_.end(); ++it) {
    // This copy keeps the operation alive after its list entry is erased. The erase comes before
    // Switch because a builder may call LoadSceneAsync, which can grow the vector and invalidate
    // the iterator.
    auto op = *it;
    op->progress = std::max(op->progress, 0.9f);
    if (!op->allowSceneActivation) continue;
    asyncLoads_.erase(it);
    Switch(op->sceneName);
    op->progress = 1.0f;
    op->isDone = true;
    if (op->completed) op->completed();
    break;
  }
}

void SceneManager::Switch(const std::string& name) {
  std::unique_ptr<Scene> old = std::move(active_);
  active_ = std::make_unique<Scene>(name, false);
  // Objects made by OnDisable/OnDestroy of the old scene land in the new one.
  for (int guard = 0; !old->roots_.empty() && guard < 100000; ++guard) engine_.DestroyNow(*old->roots_.front());
  old->loaded_ = false;
  spdlog::info("scene '{}' loaded", name);
  building_ = active_.get();
  engine_.HoldActivation();
  builders_[name](*active_);
  building_ = nullptr;
  engine_.ReleaseActivation();
}

void SceneManager::UnloadAll() {
  // Reads the front again on each pass, since destroying one root can change the list.
  for (Scene* s : {active_.get(), persistent_.get()})
    while (!s->roots_.empty()) engine_.DestroyNow(*s->roots_.front());
}

}  // namespace engine
