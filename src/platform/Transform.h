#pragma once
// Position, rotation and scale of a GameObject relative to its parent. World values are
// derived on demand and cached; a local change marks the subtree dirty.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // --- hierarchy (children are owned by their GameObject) ---
  Transform* parent() const;
  // Moves this object under `parent` (nullptr: a root of the parent's scene, or of its own).
  // With worldPositionStays the world pose is kept, otherwise the local pose is.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  // The child at `index` in sibling order, or nullptr (with a log line) when out of range.
  Transform* GetChild(int index) const;
  // The first direct child named `name`, or nullptr.
  Transform* Find(std::string_view name) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const Transform& ancestor) const;

  // --- local pose ---
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& q);
  void SetLocalScale(const glm::vec3& s);
  glm::vec3 localEulerAngles() const;             // degrees
  void SetLocalEulerAngles(const glm::vec3& degrees);

  // --- world pose ---
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 eulerAngles() const;                  // degrees
  glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& q);
  void SetEulerAngles(const glm::vec3& degrees);
  void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }

  const glm::mat4& localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  // Marks this subtree's cached world values stale (called by the hierarchy on reparenting).
  void MarkDirty();

 private:
  void MarkSubtreeDirty();
  void Refresh() const;

  GameObject* owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};

  mutable bool dirty_ = true;
  mutable glm::mat4 world_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

// Euler angles in degrees, applied about z, then x, then y (the usual order for a game
// whose 2D rotations are about z).
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);

}  // namespace engine
