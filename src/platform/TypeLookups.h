#pragma once
// The answers of "the first one of type T" look-ups over a list (an object's components,
// the engine's modules), kept per type until the list changes. A dynamic_cast that fails
// compares type names as strings, once for every entry it passes; on the per-frame path
// that was a fifth of a level's frame. A kept answer costs a few pointer compares.
// Main thread only, like the lists it serves.

#include <vector>

namespace engine {

// Its address stands for T.
template <class T> inline constexpr char kTypeKey = 0;

class TypeLookups {
 public:
  // The kept answer for T (null: there is none) in `out`; false when T was not looked up
  // since the last Clear.
  template <class T> bool Find(T*& out) const {
    for (const Entry& e : entries_)
      if (e.key == &kTypeKey<T>) {
        out = static_cast<T*>(e.found);
        return true;
      }
    return false;
  }
  template <class T> T* Keep(T* found) const {
    entries_.push_back({&kTypeKey<T>, found});
    return found;
  }
  // Called whenever the list looked through changes.
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    const char* key;
    void* found;
  };
  mutable std::vector<Entry> entries_;
};

}  // namespace engine
