// Prints the salted password hash of a gift code read from standard input, for the
// publisher settings ("publisher.json" beside the save). The code itself is never stored.
//   echo -n 'THECODE' | build/test/src/hs-code-hash
#include <iostream>
#include <iterator>
#include <string>

#include "platform/outside/adverts_settings.h"

int main() {
  std::string code((std::istreambuf_iterator<char>(std::cin)), {});
  while (!code.empty() && (code.back() == '\n' || code.back() == '\r')) code.pop_back();
  if (code.empty()) {
    std::cerr << "hs-code-hash: give the code on standard input\n";
    return 2;
  }
  const std::string hash = hs::HashCode(code);
  if (hash.empty()) {
    std::cerr << "hs-code-hash: hashing failed\n";
    return 1;
  }
  std::cout << hash << "\n";
  return 0;
}
