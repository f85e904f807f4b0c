// The publisher settings that stay outside the repository: the advert provider's ids and
// behaviour, and the gift codes, kept only as salted password hashes. They are read from
// "publisher.json" beside the preference file (or the file HS_PUBLISHER_SETTINGS names);
// HS_ADVERTS ("ready", "never", "failing") overrides the provider's behaviour. A missing
// file gives the harmless defaults below; a damaged one is logged and gives them too.
// Nothing here is ever logged.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/outside/adverts.h"

namespace hs {

struct TabCodeSetting {
  std::string id;          // a name for the code that is not the code ("spring2026"); its save key
  std::string hash;        // libsodium password hash of the code text
  std::string rewardType;  // RewardType member name: "Gem", "Gold", "Heart", "Skull"
  double rewardAmount = 0;
};

struct PublisherSettings {
  // Advert provider: an id of 14 characters, a key of 32 hexadecimal digits, the rewarded
  // placement and the showing scenario (14 characters each).
  std::string advertAppId = "a0000000000000";
  std::string advertAppKey = "00000000000000000000000000000000";
  std::string advertPlacementId = "b0000000000000";
  std::string advertScenarioId = "f0000000000000";
  AdvertBehaviour advertBehaviour = AdvertBehaviour::AlwaysReady;
  double videoSeconds = 15;
  // Gift panel codes (empty: that code is not configured and nothing matches it).
  std::string gmCodeHash, newcomerCodeHash, vipCancelCodeHash;
  // The code tab's codes.
  std::vector<TabCodeSetting> tabCodes;
  // Where they came from (empty for the defaults).
  std::filesystem::path source;
};

// Reads the settings for a game whose preference file is `savePath` (empty: defaults and
// the environment only).
PublisherSettings LoadPublisherSettings(const std::filesystem::path& savePath);

// A salted password hash of `code` (libsodium, Argon2id; moderate cost so that a check
// takes milliseconds). Empty when hashing failed.
std::string HashCode(const std::string& code);
// The same with the smallest cost (tests).
std::string HashCodeFast(const std::string& code);
// Whether `code` is the code of `hash`; false for an empty or malformed hash.
bool CodeMatches(const std::string& code, const std::string& hash);

}  // namespace hs
