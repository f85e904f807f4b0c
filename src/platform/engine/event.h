// A change event: a list of subscribers called in subscription order when the event is
// raised. Subscribing and leaving replace the whole list by compare-and-swap, so a
// subscriber may subscribe or leave from inside a call (the running raise keeps the list
// it started with). Raising an event with no subscribers does nothing.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace hs {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = uint64_t;

  Event() = default;
  // A copy (a component copied from a template) starts with no subscribers, and
  // assigning leaves the subscribers as they are.
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  // Adds `fn`; the token leaves again with Unsubscribe.
  Token Subscribe(Handler fn) {
    const Token token = next_.fetch_add(1) + 1;
    auto current = Load();
    for (;;) {
      auto next = std::make_shared<List>(current ? *current : List{});
      next->push_back({token, fn});
      if (Swap(current, std::shared_ptr<const List>(std::move(next)))) return token;
    }
  }

  // Removes the subscriber with `token`; unknown tokens are ignored.
  void Unsubscribe(Token token) {
    auto current = Load();
    for (;;) {
      if (!current) return;
      auto next = std::make_shared<List>();
      next->reserve(current->size());
      for (const auto& e : *current)
        if (e.token != token) next->push_back(e);
      if (next->size() == current->size()) return;
      std::shared_ptr<const List> replacement;
      if (!next->empty()) replacement = std::move(next);
      if (Swap(current, replacement)) return;
    }
  }

  void Raise(Args... args) const {
    auto current = Load();
    if (!current) return;
    for (const auto& e : *current) e.fn(args...);
  }

  size_t SubscriberCount() const {
    auto current = Load();
    return current ? current->size() : 0;
  }

 private:
  struct Entry {
    Token token;
    Handler fn;
  };
  using List = std::vector<Entry>;
  // The shared_ptr atomic operations of the standard library (its lock pool is visible to
  // the thread sanitizer, unlike the lock bit of std::atomic<std::shared_ptr> in g++ 12).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  std::shared_ptr<const List> Load() const { return std::atomic_load(&list_); }
  bool Swap(std::shared_ptr<const List>& expected, std::shared_ptr<const List> desired) {
    return std::atomic_compare_exchange_weak(&list_, &expected, std::move(desired));
  }
#pragma GCC diagnostic pop
  std::shared_ptr<const List> list_;
  std::atomic<Token> next_{0};
};

// Leaves its event when it goes out of scope (or on Reset). Move-only.
class Subscription {
 public:
  Subscription() = default;
  template <class... Args>
  Subscription(Event<Args...>& ev, typename Event<Args...>::Handler fn)
      : leave_([&ev, token = ev.Subscribe(std::move(fn))] { ev.Unsubscribe(token); }) {}
  Subscription(Subscription&& o) noexcept : leave_(std::exchange(o.leave_, nullptr)) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Reset();
      leave_ = std::exchange(o.leave_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }
  void Reset() {
    if (leave_) std::exchange(leave_, nullptr)();
  }
  bool Active() const { return static_cast<bool>(leave_); }

 private:
  std::function<void()> leave_;
};

}  // namespace hs
