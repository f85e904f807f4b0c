/*
 * Builds the publisher settings in layers: defaults, then the JSON file, then the environment's
 * advert behaviour. The file is read into a separate object that replaces the defaults only once
 * all of it has been accepted. The gift codes in it are password hashes, made by HashCode or
 * HashCodeFast and tested by CodeMatches, which all go through libsodium after its one-time
 * initialisation.
 */
#include "platform/outside/adverts_settings.h"

#include <sodium.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/log.h"

namespace hs {
namespace {

bool SodiumReady() {
  // sodium_init gives 0 the first time, 1 when already initialised and -1 on failure, so 0 and
  // above both count as ready.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// The result is text that carries its own salt and cost, so CodeMatches needs neither, and hashing
// the same code twice gives different texts.
std::string Hash(const std::string& code, unsigned long long ops, size_t mem) {
  if (!SodiumReady()) return {};
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, code.data(), code.size(), ops, mem) != 0) return {};
  return out;
}

// A missing or null key leaves the default in place. A value of the wrong type throws, which makes
// the loader drop the whole file.
template <class T>
void Take(const nlohmann::json& j, const char* key, T& into) {
  if (auto it = j.find(key); it != j.end() && !it->is_null()) into = it->get<T>();
}

}  // namespace

// Two passes over 8 MiB (8u << 20 bytes).
std::string HashCode(const std::string& code) { return Hash(code, 2, 8u << 20); }
std::string HashCodeFast(const std::string& code) {
  return Hash(code, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
}

bool CodeMatches(const std::string& code, const std::string& hash) {
  // A stored text must leave room for the terminating NUL within crypto_pwhash_STRBYTES.
  if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES || !SodiumReady()) return false;
  return crypto_pwhash_str_verify(hash.c_str(), code.data(), code.size()) == 0;
}

PublisherSettings LoadPublisherSettings(const std::filesystem::path& savePath) {
  PublisherSettings s;
  std::filesystem::path file;
  if (const char* env = std::getenv("HS_PUBLISHER_SETTINGS"); env && *env) file = env;
  else if (!savePath.empty()) file = savePath.parent_path() / "publisher.json";
  std::error_code ec;
  if (!file.empty() && std::filesystem::exists(file, ec)) {
    try {
      std::ifstream in(file);
      const nlohmann::json j = nlohmann::json::parse(in);
      // Filled apart from s, so that an exception halfway cannot leave a mixture of file values
      // and defaults.
      PublisherSettings read;
      if (auto a = j.find("adverts"); a != j.end()) {
        Take(*a, "appId", read.advertAppId);
        Take(*a, "appKey", read.advertAppKey);
        Take(*a, "placementId", read.advertPlacementId);
        Take(*a, "scenarioId", read.advertScenarioId);
        Take(*a, "videoSeconds", read.videoSeconds);
        std::string behaviour;
        Take(*a, "behaviour", behaviour);
        if (!behaviour.empty()) {
          if (auto b = ParseAdvertBehaviour(behaviour)) read.advertBehaviour = *b;
          else Log().warn("publisher settings: unknown advert behaviour; the provider is always ready");
        }
      }
      if (auto c = j.find("codes"); c != j.end()) {
        Take(*c, "gameMaster", read.gmCodeHash);
        Take(*c, "newcomer", read.newcomerCodeHash);
        Take(*c, "vipCancel", read.vipCancelCodeHash);
        if (auto t = c->find("tab"); t != c->end() && t->is_array())
          for (const auto& e : *t) {
            TabCodeSetting code;
            Take(e, "id", code.id);
            Take(e, "hash", code.hash);
            Take(e, "rewardType", code.rewardType);
            Take(e, "rewardAmount", code.rewardAmount);
            // Entries without an id or a hash are skipped without a log line.
            if (!code.id.empty() && !code.hash.empty()) read.tabCodes.push_back(std::move(code));
          }
      }
      // Both bounds are excluded: 599 stays, while 0 and 600 become 15.
      if (!(read.videoSeconds > 0 && read.videoSeconds < 600)) read.videoSeconds = 15;
      read.source = file;
      s = std::move(read);
    } catch (const std::exception& e) {
      // The message of a parse error may quote the file; only its position is logged.
      Log().warn("publisher settings: {} could not be read ({}); the defaults stand in", file.string(),
                 dynamic_cast<const nlohmann::json::exception*>(&e) ? "malformed JSON" : "unreadable");
    }
  }
  // Comes after the file so that it wins over it, and applies when there is no file too.
  if (const char* env = std::getenv("HS_ADVERTS"); env && *env) {
    if (auto b = ParseAdvertBehaviour(env)) s.advertBehaviour = *b;
    else Log().warn("HS_ADVERTS: unknown behaviour (ready, never, failing); ignored");
  }
  return s;
}

}  // namespace hs
