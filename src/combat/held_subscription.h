// A subscription held by a component that templates are copied from: a copy starts
// without one (each object subscribes for itself when it is enabled).
#pragma once
#include "platform/engine/event.h"

namespace hs {

struct HeldSubscription {
  Subscription subscription;
  HeldSubscription() = default;
  HeldSubscription(const HeldSubscription&) {}
  HeldSubscription& operator=(const HeldSubscription&) = delete;
  HeldSubscription& operator=(Subscription&& s) {
    subscription = std::move(s);
    return *this;
  }
  void Reset() { subscription.Reset(); }
};

}  // namespace hs
