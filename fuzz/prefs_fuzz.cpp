// The preference file's reader and writer. Mode 0 (first byte even): the input is a
// document; whatever the reader accepts must write out as a document that reads back to
// the same content. Mode 1: the input is a list of writes (kind, key, value as raw bytes);
// the written document must read back to exactly what the store held.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/engine/log.h"
#include "platform/store/preference_store.h"
#include "platform/store/utf8.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& doc) {
  std::fprintf(stderr, "prefs fuzz: %s\n--- document ---\n%s\n", what, doc.c_str());
  std::abort();
}

// Takes a length-prefixed piece of the input (one byte of length).
std::string_view Take(std::string_view& in) {
  if (in.empty()) return {};
  const size_t n = std::min<size_t>(static_cast<unsigned char>(in[0]), in.size() - 1);
  const std::string_view out = in.substr(1, n);
  in.remove_prefix(1 + n);
  return out;
}

void CheckRoundTrip(const hs::PreferenceStore& store) {
  const std::string xml = store.ToXml();
  hs::PreferenceStore back;
  std::string error;
  if (!back.FromXml(xml, &error)) Fail(("the written document does not read back: " + error).c_str(), xml);
  if (back.ToXml() != xml) Fail("the document changed on a second round trip", xml);
  if (back.Size() != store.Size()) Fail("entries were lost on the round trip", xml);
  if (!hs::IsValidUtf8(xml)) Fail("the written document is not valid UTF-8", xml);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (hs::SetLogLevel(spdlog::level::off), true);
  (void)quiet;
  if (size == 0) return 0;
  std::string_view in(reinterpret_cast<const char*>(data) + 1, size - 1);
  hs::PreferenceStore store;
  if ((data[0] & 1) == 0) {
    if (!store.FromXml(in)) return 0;
    CheckRoundTrip(store);
    return 0;
  }
  while (!in.empty()) {
    const unsigned char kind = static_cast<unsigned char>(in[0]) % 3;
    in.remove_prefix(1);
    const std::string_view key = Take(in);
    const std::string_view value = Take(in);
    if (kind == 0) {
      int32_t v = 0;
      if (!value.empty()) std::memcpy(&v, value.data(), std::min(value.size(), sizeof v));
      store.SetInt(key, v);
    } else if (kind == 1) {
      float v = 0;
      if (!value.empty()) std::memcpy(&v, value.data(), std::min(value.size(), sizeof v));
      store.SetFloat(key, v);
    } else {
      store.SetString(key, value);
    }
  }
  CheckRoundTrip(store);
  return 0;
}
