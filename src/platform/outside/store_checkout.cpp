/*
 * Turns a product id and the caller's order number into a receipt ("SI-7" for 7), or returns
 * nothing when the purchase fails.
 */
#include "platform/outside/store_checkout.h"

#include "platform/engine/log.h"

namespace hs {

std::optional<CheckoutReceipt> StoreCheckout::Complete(const std::string& productId, int64_t orderNumber) const {
  // An empty product id fails even when failing is off.
  if (failing || productId.empty()) {
    Log().warn("store checkout (stand-in): the purchase of {} failed", productId.empty() ? "?" : productId);
    return std::nullopt;
  }
  return CheckoutReceipt{productId, "SI-" + std::to_string(orderNumber)};
}

}  // namespace hs
