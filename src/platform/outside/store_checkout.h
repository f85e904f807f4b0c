// Our own stand-in for a store's checkout. There is no store: a purchase the player
// confirms on the stand-in's panel completes at once with an order id of its own (or fails,
// when the setting says so). The game keeps the record of what was bought in its save.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace hs {

struct CheckoutReceipt {
  std::string productId;
  std::string orderId;  // "SI-" + a running number: unique within the device's records
};

class StoreCheckout {
 public:
  bool failing = false;  // every purchase fails (the failure path, for tests)

  // Completes the purchase of `productId`; `orderNumber` is the next free number of the
  // device's records. None when it fails (logged).
  std::optional<CheckoutReceipt> Complete(const std::string& productId, int64_t orderNumber) const;
};

}  // namespace hs
