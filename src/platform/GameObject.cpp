/*
 * Keeps the object tree: each object owns its children and components, and a scene owns the roots.
 * Changes here are passed to the current engine, which runs the component hooks.
 */
#include "platform/GameObject.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/Assert.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

namespace engine {

// Only a real change counts as a scene edit; writing the same value again leaves sceneEdits() as
// it was.
LayerNumber& LayerNumber::operator=(int value) {
  if (value != value_) {
    value_ = value;
    Engine::NoteSceneEdit();
  }
  return *this;
}

// A child takes its parent's scene; without a parent the object becomes a root of the scene
// manager's creation scene.
GameObject& GameObject::Create(std::string name, Transform* parent) {
  Engine& e = Engine::Current();
  if (parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), parent->gameObject().scene_));
    GameObject& g = *owned;
    parent->gameObject().AdoptChild(std::move(owned));
    return g;
  }
  Scene& s = e.scenes().creationScene();
  s.roots_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), &s)));
  return *s.roots_.back();
}

GameObject::~GameObject() {
  // Children go first, then components in reverse order of addition.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (!g->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  SyncActivation(was);
}

// `was` must be read before the change. Switching a child on under an inactive parent gives false
// both times, so no hooks run.
void GameObject::SyncActivation(bool was) {
  const bool now = activeInHierarchy();
  if (was == now || destroyPending_) return;
  if (now)
    Engine::Current().ActivateTree(*this);
  else
    Engine::Current().DeactivateTree(*this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  // The owner must be set and the cached lookups cleared before the engine is told, as Awake may
  // run inside that call.
  c->owner_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  lookups_.Clear();
  Engine::Current().OnComponentAttached(ref);
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child, int index) {
  child->parent_ = this;
  if (child->scene_ != scene_) child->SetSceneRecursive(scene_);
  child->transform_.MarkDirty();
  // A negative or too large index appends. Activation is left to the caller.
  if (index < 0 || index >= static_cast<int>(children_.size()))
    children_.push_back(std::move(child));
  else
    children_.insert(children_.begin() + index, std::move(child));
}

// The caller receives ownership; dropping the result destroys the child and its subtree.
std::unique_ptr<GameObject> GameObject::ReleaseChild(GameObject& child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& p) { return p.get() == &child; });
  TORNEL_ASSERT(it != children_.end(), "GameObject::ReleaseChild: the object is not a child of this one");
  if (it == children_.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  return owned;
}

void GameObject::SetSceneRecursive(Scene* s) {
  scene_ = s;
  for (auto& c : children_) c->SetSceneRecursive(s);
}

}  // namespace engine
