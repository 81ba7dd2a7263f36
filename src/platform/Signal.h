#pragma once
// A list of listeners called when something happens: a widget's click or value change, or
// what a game subsystem announces (a box closed, the level was lost). Listeners may add or
// remove listeners, or destroy the owner of the signal, while being called: a listener
// added during a call is first called the next time, a removed one not again.
//
//   auto id = button.onClick.AddListener([] { Play(); });
//   button.onClick.RemoveListener(id);
//   board.onLevelLost.Connect(hud, [&hud] { hud.ShowLoss(); });  // dropped when hud dies
//
// A signal is owned by the component that raises it; whoever wires the listeners (the
// scene builder) decides who hears what.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Object.h"

namespace engine {

enum class ListenerId : std::uint32_t {};

template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  // An empty listener is ignored (its id removes nothing).
  ListenerId AddListener(Listener listener) { return Add(std::move(listener), {}, false); }
  // A listener that lives as long as `owner`: once the owner is destroyed it is no longer
  // called (and is dropped), so it may hold a plain reference to the owner.
  ListenerId Connect(const Object& owner, Listener listener) {
    return Add(std::move(listener), owner.lifeToken(), true);
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(*entries_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { entries_->clear(); }
  std::size_t listenerCount() const { return entries_->size(); }

  void Invoke(Args... args) const {
    // A copy of the list, and shared ownership of it and of each listener, so that a
    // listener that changes the list or destroys the owner of this signal is safe.
    const std::shared_ptr<std::vector<Entry>> list = entries_;
    std::erase_if(*list, [](const Entry& e) { return e.owned && e.owner.expired(); });
    const std::vector<Entry> snapshot = *list;
    for (const Entry& e : snapshot) {
      if (e.owned && e.owner.expired()) continue;
      const bool stillThere =
          std::any_of(list->begin(), list->end(), [&](const Entry& live) { return live.id == e.id; });
      if (stillThere) (*e.fn)(args...);
    }
  }

 private:
  struct Entry {
    ListenerId id;
    std::shared_ptr<Listener> fn;
    std::weak_ptr<void> owner;
    bool owned = false;
  };
  ListenerId Add(Listener listener, std::weak_ptr<void> owner, bool owned) {
    const ListenerId id{next_++};
    if (listener) entries_->push_back({id, std::make_shared<Listener>(std::move(listener)), std::move(owner), owned});
    return id;
  }
  std::shared_ptr<std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
  std::uint32_t next_ = 1;
};

}  // namespace engine
