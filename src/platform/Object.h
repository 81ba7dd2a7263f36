#pragma once
// Base of everything the engine owns (game objects, components) and the reference type
// that notices when its target has been destroyed.

#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;

// A reference to an engine object that reads as null once the object is destroyed.
// Copying is cheap; holding one never keeps the object alive. Game code keeps Refs (or
// re-finds objects) instead of raw pointers whenever the target may die first.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target);  // NOLINT: a Ref is made from a pointer wherever one is expected
  // A reference to a part of `owner` (a base or a member that is not itself an engine
  // object): it reads as null once `owner` is destroyed.
  Ref(T* part, const Object& owner);
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), token_(other.token_) {}

  // The target, or nullptr when it was destroyed or never set.
  T* get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  template <class U> friend class Ref;
  T* ptr_ = nullptr;
  std::weak_ptr<void> token_;
};

class Object {
 public:
  Object() : token_(std::make_shared<char>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // A token that expires with this object; Refs and the tween and routine schedulers
  // watch it to drop work whose target is gone.
  std::weak_ptr<void> lifeToken() const { return token_; }

  // True from the Destroy call on (the object itself goes at the end of the frame).
  bool destroyPending() const { return destroyPending_; }

 protected:
  friend class Engine;
  bool destroyPending_ = false;

 private:
  std::shared_ptr<void> token_;
};

template <class T>
Ref<T>::Ref(T* target) : ptr_(target) {
  if (target) token_ = static_cast<const Object*>(target)->lifeToken();
}

template <class T>
Ref<T>::Ref(T* part, const Object& owner) : ptr_(part) {
  if (part) token_ = owner.lifeToken();
}

}  // namespace engine
