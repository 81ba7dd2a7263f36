#pragma once
// A list of listeners a widget calls when something happens (a click, a value change).
// Listeners may add or remove listeners, or destroy the widget, while being called: a
// listener added during a call is first called the next time, a removed one not again.
//
//   auto id = button.onClick.AddListener([] { Play(); });
//   button.onClick.RemoveListener(id);

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

enum class ListenerId : std::uint32_t {};

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // An empty listener is ignored (its id removes nothing).
  ListenerId AddListener(Listener listener) {
    const ListenerId id{next_++};
    if (listener) entries_->push_back({id, std::make_shared<Listener>(std::move(listener))});
    return id;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(*entries_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { entries_->clear(); }
  std::size_t listenerCount() const { return entries_->size(); }

  void Invoke(Args... args) const {
    // A copy of the list, and shared ownership of it and of each listener, so that a
    // listener that changes the list or destroys the owner of this event is safe.
    const std::shared_ptr<std::vector<Entry>> list = entries_;
    const std::vector<Entry> snapshot = *list;
    for (const Entry& e : snapshot) {
      const bool stillThere =
          std::any_of(list->begin(), list->end(), [&](const Entry& live) { return live.id == e.id; });
      if (stillThere) (*e.fn)(args...);
    }
  }

 private:
  struct Entry {
    ListenerId id;
    std::shared_ptr<Listener> fn;
  };
  std::shared_ptr<std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
  std::uint32_t next_ = 1;
};

}  // namespace engine
