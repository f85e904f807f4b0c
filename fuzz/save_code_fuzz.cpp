// The import of a save code (HSSAVE<version>.<crc>.<base64 of zlib>). The first byte
// chooses what the rest is:
//   0  a code as pasted, decoded as it stands;
//   1  a store document, wrapped here into a sound code (so the fuzzer reaches the checks
//      of the document behind the checksum), with line breaks as in a pasted code;
//   2  a zlib stream, wrapped here in base64 under the checksum of its own bytes (so the
//      fuzzer reaches the unpacking: damaged streams, trailing bytes, zip bombs).
// Whatever it holds: a refused code says why in one line and carries no document, and a
// store it is applied to stays as it was; an accepted one holds a document within the
// bound that reads back with the counted entries and plausible values, and the store it
// is applied to takes its entries (but keeps this device's own settings) and exports a
// code that decodes to the same content.
#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/log.h"
#include "platform/store/preference_store.h"
#include "services/save_transfer.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view input) {
  std::fprintf(stderr, "save code fuzz: %s\n--- input (%zu bytes) ---\n%.*s\n", what, input.size(),
               static_cast<int>(std::min<size_t>(input.size(), 4000)), input.data());
  std::abort();
}

std::string Base64(std::string_view bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(std::max(n, 0)));
  return out;
}

std::string Hex8(uint32_t v) {
  char buf[9];
  std::snprintf(buf, sizeof buf, "%08x", v);
  return buf;
}

uint32_t Crc(std::string_view s) {
  return static_cast<uint32_t>(
      crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size())));
}

// "HSSAVE1.<crc>.<base64>", broken into lines of 76 characters as a mail program would.
std::string Wrap(uint32_t crc, std::string_view packed) {
  const std::string b64 = Base64(packed);
  std::string code = "HSSAVE" + std::to_string(hs::kSaveCodeVersion) + "." + Hex8(crc) + ".";
  for (size_t i = 0; i < b64.size(); i += 76) code += b64.substr(i, 76) + "\r\n";
  return code;
}

std::string Deflate(std::string_view doc) {
  uLongf size = compressBound(static_cast<uLong>(doc.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(doc.data()),
                static_cast<uLong>(doc.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
    std::abort();
  out.resize(size);
  return out;
}

// How many bytes the stream unpacks to, counting no further than just past `limit`.
size_t UnpackedSize(std::string_view in, size_t limit) {
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) std::abort();
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  zs.avail_in = static_cast<uInt>(in.size());
  static char buf[64 * 1024];
  size_t total = 0;
  int rc = Z_OK;
  while (rc == Z_OK && total <= limit) {
    zs.next_out = reinterpret_cast<Bytef*>(buf);
    zs.avail_out = sizeof buf;
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;  // what a damaged step gives is not kept
    total += sizeof buf - zs.avail_out;
    if (zs.avail_out == sizeof buf && rc == Z_OK) break;  // no progress: the input ran out
  }
  inflateEnd(&zs);
  return total;
}

hs::PreferenceStore LocalSave() {
  hs::PreferenceStore s;
  s.SetInt("Gems", 120);
  s.SetFloat("CurrentTime", 7.25f);
  s.SetString("GoodGold", "1.5e9");
  s.SetInt("TextSize", 2);  // one of the player's own settings, which an import keeps
  return s;
}

void CheckRefused(const hs::SaveImport& r, std::string_view input) {
  if (r.error.empty()) Fail("a refused code has no reason", input);
  if (r.error.find('\n') != std::string::npos || r.error.size() > 300) Fail("the reason is not one short line", input);
  if (!r.document.empty() || r.entries != 0) Fail("a refused code carries a document", input);
  hs::PreferenceStore store = LocalSave();
  const std::string before = store.ToXml();
  std::string error;
  if (hs::ApplySaveImport(r, store, error) || error.empty()) Fail("a refused code was applied", input);
  if (store.ToXml() != before) Fail("a refused code changed the store", input);
}

// Every entry of a store: key -> (kind, text).
using Entries = std::map<std::string, std::pair<hs::PrefKind, std::string>>;
Entries EntriesOf(const hs::PreferenceStore& s) {
  Entries e;
  s.ForEach([&](const std::string& key, hs::PrefKind kind, const std::string& text) { e[key] = {kind, text}; });
  return e;
}

void CheckAccepted(const hs::SaveImport& r, std::string_view input) {
  if (!r.error.empty()) Fail("an accepted code has a reason", input);
  if (r.document.size() > hs::kMaxSaveDocumentBytes) Fail("the document is past its bound", input);
  hs::PreferenceStore probe;
  if (!probe.FromXml(r.document) || probe.Size() != r.entries || r.entries == 0)
    Fail("the accepted document does not read back with its entries", input);
  if (!hs::ImplausibleValue(probe).empty()) Fail("an implausible save was accepted", input);

  // Applied, the store holds the document's entries, but the player's own settings as
  // they were on this device.
  hs::PreferenceStore store = LocalSave();
  Entries expected;
  for (auto& [key, value] : EntriesOf(probe))
    if (!hs::IsPlayerSetting(key)) expected[key] = value;
  for (auto& [key, value] : EntriesOf(store))
    if (hs::IsPlayerSetting(key)) expected[key] = value;
  std::string error;
  if (!hs::ApplySaveImport(r, store, error)) Fail("an accepted code could not be applied", input);
  if (EntriesOf(store) != expected) Fail("the applied store is not the document with this device's settings", input);

  // What was imported goes out again as a code that comes back the same.
  const std::string again = hs::ExportSaveCode(store);
  const hs::SaveImport back = hs::DecodeSaveCode(again);
  if (!back.ok) Fail("the exported code of an imported save is refused", input);
  hs::PreferenceStore second;
  if (back.entries != store.Size() || !second.FromXml(back.document) || second.ToXml() != store.ToXml())
    Fail("the save does not round-trip through a code", input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (hs::SetLogLevel(spdlog::level::off), true);
  (void)quiet;
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view rest = input.substr(1);
  hs::SaveImport r;
  switch (data[0] % 3) {
    case 0: {
      r = hs::DecodeSaveCode(rest);
      // An accepted code's checksum is that of the document it gave.
      if (r.ok) {
        std::string code;
        for (char c : rest)
          if (!std::isspace(static_cast<unsigned char>(c))) code += c;
        const size_t dot = code.find('.');
        if (dot == std::string::npos || code.compare(dot + 1, 8, Hex8(Crc(r.document))) != 0)
          Fail("a code was accepted under a checksum that is not its document's", input);
      }
      break;
    }
    case 1: {
      r = hs::DecodeSaveCode(Wrap(Crc(rest), Deflate(rest)));
      // Behind a sound wrapping, the code says what the document's own checks say.
      const hs::SaveImport direct = hs::CheckSaveDocument(std::string(rest));
      if (direct.ok != r.ok || direct.error != r.error || direct.document != r.document)
        Fail("a soundly wrapped document is judged unlike the document itself", input);
      break;
    }
    case 2:
      r = hs::DecodeSaveCode(Wrap(Crc(rest), rest));
      // A stream that unpacks past the bound is stopped there, whatever follows.
      if (r.error != "the save inside the code is too large" &&
          UnpackedSize(rest, hs::kMaxSaveDocumentBytes) > hs::kMaxSaveDocumentBytes)
        Fail("a zip bomb was not stopped at the bound", input);
      break;
  }
  if (r.ok) CheckAccepted(r, input);
  else CheckRefused(r, input);
  return 0;
}
