// hearts-skulls --network-time HOST[:PORT]
#pragma once
#include <string>

namespace hs {

// Asks the server once and prints the answer or the reason it failed; 0 on success.
int RunNetworkTimeQuery(const std::string& server);

}  // namespace hs
