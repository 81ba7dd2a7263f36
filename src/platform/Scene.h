#pragma once
// Scenes are builder functions registered by name. Loading one destroys the objects of
// the active scene (except those kept across loads) and runs the builder; the objects it
// creates are activated together when it returns, so every Awake sees the whole scene.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Engine;

class Scene {
 public:
  Scene(std::string name, bool persistent);
  ~Scene();
  const std::string& name() const { return name_; }
  // The scene of objects kept across loads has no name of its own.
  bool persistent() const { return persistent_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // Becomes false once the scene has been unloaded; objects of a live scene see true.
  bool loaded() const { return loaded_; }

 private:
  friend class GameObject;
  friend class Transform;
  friend class SceneManager;
  friend class Engine;
  std::string name_;
  bool persistent_;
  bool loaded_ = true;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

using SceneBuilder = std::function<void(Scene&)>;

// Progress of a background load. `progress` climbs to 0.9 and waits there until
// allowSceneActivation is set; the switch then happens at the end of that frame, after
// which progress is 1 and isDone is true.
struct AsyncOperation {
  std::string sceneName;
  float progress = 0.0f;
  bool allowSceneActivation = true;
  bool isDone = false;
  std::function<void()> completed;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  void Register(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return builders_.count(name) != 0; }

  // Switches to `name` at the end of the current frame. An unknown name is refused with a
  // log line and the current scene stays.
  void LoadScene(const std::string& name);
  // Starts a background load; nullptr (with a log line) for an unknown name.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  // The scene new root objects go to: the one being built, else the active one.
  Scene& creationScene() { return building_ ? *building_ : *active_; }

  // Moves a root object of any scene into the persistent scene.
  void KeepAcrossLoads(GameObject& root);
  // Runs pending loads; called by the engine at the end of every frame.
  void ProcessLoads();
  // Destroys every object of every scene (engine shutdown).
  void UnloadAll();

 private:
  void Switch(const std::string& name);

  Engine& engine_;
  std::map<std::string, SceneBuilder> builders_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  Scene* building_ = nullptr;
  std::string pendingLoad_;
  std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
};

}  // namespace engine
