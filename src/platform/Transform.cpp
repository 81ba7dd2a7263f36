/*
 * Keeps each object's pose relative to its parent and derives world values through the chain of
 * parents. Local setters store a value and mark the object and everything below it stale; the next
 * world read rebuilds the cached matrix and rotation, bringing the parent up to date first. World
 * setters convert into the parent's space and then use the local setters. The tree itself lives in
 * the objects' child lists and the scene's root list, which reparenting and sibling moves edit.
 */
#include "platform/Transform.h"

#include <spdlog/spdlog.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Assert.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace engine {

glm::quat EulerToQuat(const glm::vec3& d) {
  const glm::vec3 r = glm::radians(d);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // QuatToEuler takes its angles from this exact product, so the order can only change in both.
  return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& q) {
  // Inverse of qy * qx * qz: read the angles off the rotation matrix.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm indexes column first: for this order m[2][1] is -sin(x). The clamp stops a rounded
  // 1.0000001 from making asin return NaN.
  const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx), y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: put the whole turn into y
    // With x near 90 degrees, y and z turn about the same axis and only their combination can be
    // recovered: (90, 30, 10) reads back as (90, 20, 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    // The angles lie within -180 to 180, so one wrap is enough: -90 becomes 270. The second test
    // catches a tiny negative that rounds to exactly 360.
    if (deg[i] < 0.0f) deg[i] += 360.0f;
    if (deg[i] >= 360.0f) deg[i] -= 360.0f;
  }
  return deg;
}

Transform* Transform::parent() const {
  return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject& self = *owner_;
  if (newParent == parent()) return;
  // A cycle would cut the subtree off from the scene and make every walk up the parents endless.
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
    spdlog::warn("Transform::SetParent: '{}' cannot become a child of its own subtree", self.name);
    return;
  }
  // World values depend on the old parent, so they are taken before the object is detached.
  const glm::vec3 wp = position();
  const glm::quat wr = rotation();
  const glm::vec3 ws = lossyScale();
  // Read before the object leaves its parent: detached, it would read as active.
  const bool wasActive = self.activeInHierarchy();

  std::unique_ptr<GameObject> owned;
  if (self.parent_) {
    owned = self.parent_->ReleaseChild(self);
  } else {
    auto& roots = self.scene_->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == &self; });
    TORNEL_ASSERT(it != roots.end(), "Transform::SetParent: a root object is missing from its scene's roots");
    if (it == roots.end()) return;
    owned = std::move(*it);
    roots.erase(it);
  }
  if (!owned) return;
  if (newParent) {
    newParent->owner_->AdoptChild(std::move(owned));
  } else {
    self.parent_ = nullptr;
    self.scene_->roots_.push_back(std::move(owned));
  }
  // Needed even when the local pose is kept, since the same local values under another parent give
  // another world pose.
  MarkDirty();
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    const glm::vec3 ps = parent() ? parent()->lossyScale() : glm::vec3(1);
    // A world scale of 6 under a parent scale of 2 gives 3, and under -2 gives -3. On an axis
    // where the parent's scale is 0, the sign makes the result 0 instead of infinity.
    SetLocalScale(ws / glm::max(glm::abs(ps), glm::vec3(1e-12f)) * glm::sign(ps));
  }
  self.SyncActivation(wasActive);
}

int Transform::childCount() const { return static_cast<int>(owner_->children_.size()); }

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    spdlog::warn("Transform::GetChild: '{}' has {} children, index {} is out of range",
                 owner_->name, childCount(), index);
    return nullptr;
  }
  return &owner_->children_[static_cast<size_t>(index)]->transform_;
}

Transform* Transform::Find(std::string_view name) const {
  for (auto& c : owner_->children_)
    if (c->name == name) return &c->transform_;
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  const auto& list = owner_->parent_ ? owner_->parent_->children_ : owner_->scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == owner_) return static_cast<int>(i);
  return -1;
}

void Transform::SetSiblingIndex(int index) {
  auto& list = owner_->parent_ ? owner_->parent_->children_ : owner_->scene_->roots_;
  const int from = GetSiblingIndex();
  // The target is the index after the move: in A B C D, moving A to 2 gives B C A D. An index past
  // the end means last.
  const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from < 0 || from == to) return;
  auto item = std::move(list[static_cast<size_t>(from)]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(item));
}

// An object counts as a child of itself, because the walk starts at this transform.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &ancestor) return true;
  return false;
}

void Transform::MarkDirty() {
  // Noted once per change here; the recursion below has its own method so that it is not repeated
  // for every descendant.
  Engine::NoteSceneEdit();
  MarkSubtreeDirty();
}

void Transform::MarkSubtreeDirty() {
  dirty_ = true;
  for (auto& c : owner_->children_) c->transform_.MarkSubtreeDirty();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  MarkDirty();
}
glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(EulerToQuat(d)); }

void Transform::Refresh() const {
  // Marking always covers the whole subtree, so a clean flag also means that no ancestor has
  // changed since the last rebuild.
  if (!dirty_) return;
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  if (const Transform* p = parent()) {
    world_ = p->localToWorldMatrix() * local;
    // Rotation is multiplied up separately because the matrix also contains scale, which would
    // distort a rotation read from it.
    worldRotation_ = p->rotation() * localRotation_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

const glm::mat4& Transform::localToWorldMatrix() const {
  Refresh();
  return world_;
}
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }
glm::quat Transform::rotation() const {
  Refresh();
  return worldRotation_;
}
glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
// Multiplies the scales axis by axis and ignores rotation, so under a parent scaled (2, 1, 1) an
// unscaled child turned 90 degrees about z still reports (2, 1, 1).
glm::vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const glm::vec3& p) {
  const Transform* par = parent();
  SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(const glm::quat& q) {
  const Transform* par = parent();
  // World rotation is parent times local, so the parent's inverse goes on the left: under a parent
  // turned 90 degrees about z, a world turn of 120 is stored as 30.
  SetLocalRotation(par ? glm::inverse(par->rotation()) * q : q);
}
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(EulerToQuat(d)); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

}  // namespace engine
