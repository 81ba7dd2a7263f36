#pragma once
// A node of the scene tree: name, tag, layer, active flag, owned children (through its
// Transform) and owned components in the order they were added.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"
#include "platform/TypeLookups.h"

namespace engine {

class Scene;

// An object's physics layer (0-31). It reads as an int; a change is noted as a scene edit
// (Engine::sceneEdits), so the physics worlds see it without looking at every object.
class LayerNumber {
 public:
  LayerNumber(int value = 0) : value_(value) {}  // NOLINT(google-explicit-constructor): an int is a layer
  LayerNumber(const LayerNumber&) = default;
  LayerNumber& operator=(int value);
  LayerNumber& operator=(const LayerNumber& other) { return *this = other.value_; }
  operator int() const { return value_; }  // NOLINT(google-explicit-constructor)

 private:
  int value_;
};

class GameObject final : public Object {
 public:
  // Creates an active object under `parent`, or as a root of the scene being built (else
  // of the active scene). The owner is the parent or the scene; destroy it with Destroy().
  static GameObject& Create(std::string name, Transform* parent = nullptr);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  LayerNumber layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Switches this object on or off; the hooks of the subtree follow (see Lifecycle.md).
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }

  // Adds a component; its Awake and OnEnable run at once when the object is active
  // (or when the current activation batch ends, inside a scene build or template).
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  // The first component of type T (or derived from it), or nullptr. The answer is kept
  // until a component is added, destroyed or removed.
  template <class T> T* GetComponent() const {
    T* found = nullptr;
    if (lookups_.Find(found)) return found;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) {
        found = t;
        break;
      }
    return lookups_.Keep(found);
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) out.push_back(t);
    return out;
  }
  // Depth-first, this object first; inactive objects are skipped unless asked for.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Transform;
  friend class Engine;
  friend class Scene;
  friend class SceneManager;
  GameObject(std::string n, Scene* s) : name(std::move(n)), transform_(*this), scene_(s) {}

  void Attach(std::unique_ptr<Component> c);
  // Moves ownership of `child` from wherever it is to this object's children at `index`.
  void AdoptChild(std::unique_ptr<GameObject> child, int index = -1);
  std::unique_ptr<GameObject> ReleaseChild(GameObject& child);
  void SetSceneRecursive(Scene* s);
  // Runs the activation or deactivation hooks after a change that may have flipped
  // activeInHierarchy (SetActive, reparenting).
  void SyncActivation(bool wasActiveInHierarchy);

  Transform transform_;
  Scene* scene_;
  GameObject* parent_ = nullptr;
  bool activeSelf_ = true;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  TypeLookups lookups_;  // GetComponent's answers
};

template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (auto& ch : children_)
    if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T> T* GameObject::GetComponentInParent() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (T* t = g->GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace engine
