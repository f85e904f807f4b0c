/*
 * Turns a preference store into one line of text and back. Export serialises the store, takes the
 * checksum of that plain document and then packs it; import undoes these steps in reverse, each
 * refusing bad input before the next one runs. A file's text goes through the code decoder, which
 * ends in the document check that restore points can also enter directly. All of these hand back a
 * SaveImport and leave every live store alone. Only ApplySaveImport writes to one, and it accepts
 * nothing but a result marked ok.
 */
#include "services/save_transfer.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "account/cloud_restore.h"
#include "platform/store/save_codec.h"
#include "ui/comfort_options.h"

namespace hs {
namespace {

constexpr std::string_view kPrefix = "HSSAVE";

// Both the merge on import and IsPlayerSetting work from this list, so a key added here is at once
// kept out of imported saves and carried over from the current store.
constexpr std::string_view kPlayerSettings[] = {ComfortOptions::kKeyboardOffKey, ComfortOptions::kReduceMotionKey,
                                                ComfortOptions::kTextSizeKey, ComfortOptions::kScientificKey};

// The kind must be the one `from` reports for the key, since it picks the getter and the setter;
// that way an entry keeps its type in the copy.
void CopyValue(const PreferenceStore& from, const std::string& key, PrefKind kind, PreferenceStore& to) {
  switch (kind) {
    case PrefKind::Int: to.SetInt(key, from.GetInt(key)); break;
    case PrefKind::Float: to.SetFloat(key, from.GetFloat(key)); break;
    case PrefKind::Text: to.SetString(key, from.GetStringView(key)); break;
  }
}

// The imported document with the player's settings taken from `current` instead.
bool WithPlayerSettings(const std::string& document, const PreferenceStore& current, std::string& out,
                        std::string& error) {
  PreferenceStore incoming;
  if (!incoming.FromXml(document, &error)) return false;
  bool any = false;
  for (std::string_view key : kPlayerSettings) any = any || incoming.HasKey(key) || current.HasKey(key);
  // With no setting on either side there is nothing to merge, so the document passes through byte
  // for byte instead of being written out anew.
  if (!any) {
    out = document;
    return true;
  }
  PreferenceStore merged;
  incoming.ForEach([&](const std::string& key, PrefKind kind, const std::string&) {
    if (!IsPlayerSetting(key)) CopyValue(incoming, key, kind, merged);
  });
  // The loop above dropped the import's settings, so a key missing from `current` ends up in
  // neither pass and stays unset. KindOf both tests for presence and supplies the kind to copy.
  for (std::string_view key : kPlayerSettings) {
    PrefKind kind{};
    if (current.KindOf(key, kind)) CopyValue(current, std::string(key), kind, merged);
  }
  out = merged.ToXml();
  return true;
}

std::string Hex8(uint32_t v) {
  // Eight digits and the terminating NUL. Zero padding keeps the width the decoder insists on:
  // 0x1a becomes "0000001a".
  char buf[9];
  std::snprintf(buf, sizeof buf, "%08x", v);
  return buf;
}

uint32_t Crc(std::string_view s) {
  uLong c = crc32(0L, Z_NULL, 0);
  // zlib takes lengths as uInt; feed in pieces so any size is covered.
  size_t done = 0;
  while (done < s.size()) {
    const size_t n = std::min<size_t>(s.size() - done, 1u << 30);
    c = crc32(c, reinterpret_cast<const Bytef*>(s.data() + done), static_cast<uInt>(n));
    done += n;
  }
  return static_cast<uint32_t>(c);
}

std::string Base64(std::string_view bytes) {
  // Four characters for each started group of three bytes, plus the NUL that EVP_EncodeBlock
  // appends: one byte needs 4 * (3 / 3) + 1 = 5. The resize below drops the NUL again.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(std::max(n, 0)));
  return out;
}

bool IsBase64Char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/'; }

// Strict base64: only the alphabet, a length that is a multiple of four, padding at the end.
bool Unbase64(std::string_view text, std::string& out) {
  if (text.empty() || text.size() % 4 != 0) return false;
  size_t pad = 0;
  while (pad < 2 && pad < text.size() && text[text.size() - 1 - pad] == '=') ++pad;
  // '=' is not in the alphabet, so padding anywhere but in the last two places is refused here.
  for (size_t i = 0; i < text.size() - pad; ++i)
    if (!IsBase64Char(text[i])) return false;
  out.assign(text.size() / 4 * 3, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0 || static_cast<size_t>(n) < pad) return false;
  // EVP_DecodeBlock counts padding as zero bytes, so these are cut off: "QQ==" decodes to 3 bytes,
  // 2 of them padding, leaving "A". "QR==" gives the same byte but encodes back to "QQ==", so the
  // comparison below refuses it.
  out.resize(static_cast<size_t>(n) - pad);
  // Only the one spelling of these bytes is accepted: a changed character in the unused
  // low bits of the last group would otherwise go unnoticed.
  return Base64(out) == text;
}

std::string Deflate(std::string_view doc) {
  // compressBound is the worst case, so the buffer cannot be too small. compress2 then replaces
  // `size` with the length really used.
  uLongf size = compressBound(static_cast<uLong>(doc.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(doc.data()),
                static_cast<uLong>(doc.size()), Z_BEST_COMPRESSION) != Z_OK)
    return {};
  out.resize(size);
  return out;
}

// Inflates a zlib stream, stopping as soon as the output passes `limit`.
bool Inflate(std::string_view in, size_t limit, std::string& out, std::string& error) {
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) {
    error = "the code could not be unpacked";
    return false;
  }
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  zs.avail_in = static_cast<uInt>(in.size());
  out.clear();
  char buf[64 * 1024];
  int rc = Z_OK;
  while (rc == Z_OK) {
    zs.next_out = reinterpret_cast<Bytef*>(buf);
    zs.avail_out = sizeof buf;
    rc = inflate(&zs, Z_NO_FLUSH);
    // Damaged data ends the loop with an error code, which the completeness test below turns into
    // a refusal.
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    out.append(buf, sizeof buf - zs.avail_out);
    // Tested after each buffer, so a small input that expands enormously holds at most 64 KB
    // beyond the limit in memory.
    if (out.size() > limit) {
      inflateEnd(&zs);
      error = "the save inside the code is too large";
      return false;
    }
    // A full output buffer may mean more is pending inside zlib even with the input used up, so
    // only a partly filled one proves that nothing further can come.
    if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) break;  // input ran out mid-stream
  }
  // The stream must reach its end and use up the input; bytes trailing after it are refused too.
  const bool complete = rc == Z_STREAM_END && zs.avail_in == 0;
  inflateEnd(&zs);
  if (!complete) {
    error = "the code is damaged or incomplete (it does not unpack)";
    return false;
  }
  return true;
}

// Clears the document so that a refused result never carries one.
bool Fail(SaveImport& r, std::string why) {
  r.ok = false;
  r.error = std::move(why);
  r.document.clear();
  return false;
}

}  // namespace

std::string ExportSaveCode(const PreferenceStore& store) {
  const std::string doc = store.ToXml();
  // The checksum covers the document before compression, so the decoder can compare it only after
  // unpacking.
  return std::string(kPrefix) + std::to_string(kSaveCodeVersion) + "." + Hex8(Crc(doc)) + "." + Base64(Deflate(doc));
}

std::string ImplausibleValue(const PreferenceStore& store) {
  // Counters and currencies that are never negative.
  static constexpr std::string_view kCounts[] = {
      "Gems", "GoodBossPoints", "EvilBossPoints", "TempGoodBossPoints", "TempEvilBossPoints", "GoodVictories",
      "EvilVictories", "KillCount", "KillCountTarget", "Prestige", "BattleNo", "EnemiesKilled", "BossesKilled",
      "SeasonalCurrency", "dollar"};
  static constexpr std::string_view kDoubles[] = {"GoodGold", "EvilGold", "GoodDistance", "EvilDistance"};
  static constexpr double kMaxDistance = 1e12;  // metres; far beyond any campaign
  PrefKind kind{};
  for (std::string_view key : kCounts) {
    // A missing key is no fault: a save need not hold every counter.
    if (!store.KindOf(key, kind)) continue;
    if (kind != PrefKind::Int) return std::string(key) + " is not a whole number";
    if (store.GetInt(key) < 0) return std::string(key) + " is negative";
  }
  // The loop above has already established that Gems, when present, is a whole number.
  if (store.KindOf("Gems", kind) && !GemCountPlausible(store.GetInt("Gems"))) return "Gems is implausibly high";
  if (store.KindOf("VillainMode", kind)) {
    const int32_t v = store.GetInt("VillainMode");
    if (kind != PrefKind::Int || (v != 0 && v != 1)) return "VillainMode is neither army";
  }
  // These amounts are stored as text, so the kind is checked first and the number parsed
  // afterwards. Empty text is passed over.
  for (std::string_view key : kDoubles) {
    if (!store.KindOf(key, kind)) continue;
    if (kind != PrefKind::Text) return std::string(key) + " is not a number";
    const std::string_view text = store.GetStringView(key);
    if (text.empty()) continue;
    bool ok = false;
    const double v = ParseDouble(text, &ok);
    // NaN has to be caught here, because it compares false with everything and would slip through
    // both range tests below.
    if (!ok || !std::isfinite(v)) return std::string(key) + " is not a finite number";
    if (v < 0) return std::string(key) + " is negative";
    // Only distances have an upper bound; 2e12 is refused for GoodDistance but accepted for
    // GoodGold.
    if (key.ends_with("Distance") && v > kMaxDistance) return std::string(key) + " is implausibly far";
  }
  return {};
}

SaveImport DecodeSaveCode(std::string_view code) {
  SaveImport r;
  // Comes before the copy below, so an oversized code costs no memory.
  if (code.size() > kMaxSaveCodeBytes) {
    Fail(r, "the code is too large (" + std::to_string(code.size() >> 20) + " MB; at most " +
                std::to_string(kMaxSaveCodeBytes >> 20) + " MB)");
    return r;
  }
  std::string text;
  text.reserve(code.size());
  for (char c : code)
    if (!std::isspace(static_cast<unsigned char>(c))) text += c;
  if (text.empty()) {
    Fail(r, "there is no code");
    return r;
  }
  if (!text.starts_with(kPrefix)) {
    Fail(r, "this is not a save code of this game");
    return r;
  }
  const size_t dot1 = text.find('.', kPrefix.size());
  const size_t dot2 = dot1 == std::string::npos ? std::string::npos : text.find('.', dot1 + 1);
  int version = 0;
  const char* vb = text.data() + kPrefix.size();
  // Without a dot the version runs to the end of the text, so "HSSAVE1" reads as version 1 and is
  // refused further down for its missing checksum.
  const char* ve = text.data() + (dot1 == std::string::npos ? text.size() : dot1);
  const auto [vp, vec] = std::from_chars(vb, ve, version);
  // The number must fill the whole field: "1x" stops early, an empty field or an overflowing
  // number sets the error, and 0 is below the first version.
  if (vec != std::errc{} || vp != ve || vb == ve || version < 1) {
    Fail(r, "the code's version is unreadable");
    return r;
  }
  // Decided before the remaining fields are looked at, so a newer code asks for an update even if
  // its layout differs.
  if (version > kSaveCodeVersion) {
    Fail(r, "the code comes from a newer version of the game (" + std::to_string(version) +
                "); update the game to import it");
    return r;
  }
  // In "HSSAVE1.1a2b3c4d." the dots stand at 7 and 16, and 16 - 7 - 1 = 8. This also guarantees
  // the eight characters read below.
  if (dot2 == std::string::npos || dot2 - dot1 - 1 != 8) {
    Fail(r, "the code is incomplete (its checksum is missing)");
    return r;
  }
  uint32_t sum = 0;
  const char* sb = text.data() + dot1 + 1;
  const auto [sp, sec] = std::from_chars(sb, sb + 8, sum, 16);
  // from_chars takes capitals as well, but Hex8 writes small letters, so "1A2B3C4D" is refused
  // although it parses.
  const bool lowerHex = std::all_of(sb, sb + 8, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
  if (sec != std::errc{} || sp != sb + 8 || !lowerHex) {
    Fail(r, "the code's checksum is unreadable");
    return r;
  }
  std::string packed;
  if (!Unbase64(std::string_view(text).substr(dot2 + 1), packed)) {
    Fail(r, "the code is damaged or incomplete (a character is wrong or missing)");
    return r;
  }
  std::string doc, error;
  if (!Inflate(packed, kMaxSaveDocumentBytes, doc, error)) {
    Fail(r, error);
    return r;
  }
  if (Crc(doc) != sum) {
    Fail(r, "the code is damaged (its checksum does not match)");
    return r;
  }
  return CheckSaveDocument(std::move(doc));
}

SaveImport CheckSaveDocument(std::string doc) {
  SaveImport r;
  std::string error;
  if (doc.size() > kMaxSaveDocumentBytes) {
    Fail(r, "the save is too large");
    return r;
  }
  // Searched in the raw text, so a document with such a declaration never reaches the parser.
  if (doc.find("<!DOCTYPE") != std::string::npos) {
    Fail(r, "the save declares a document type, which a save never does");
    return r;
  }
  // A throwaway store: parsing into it tests the document and supplies the values to judge.
  PreferenceStore probe;
  if (!probe.FromXml(doc, &error)) {
    Fail(r, "the save is not readable: " + error);
    return r;
  }
  if (probe.Size() == 0) {
    Fail(r, "the save is empty");
    return r;
  }
  if (std::string bad = ImplausibleValue(probe); !bad.empty()) {
    Fail(r, "the save is implausible: " + bad);
    return r;
  }
  r.ok = true;
  r.entries = probe.Size();
  r.document = std::move(doc);
  return r;
}

SaveImport ReadSaveCodeFile(const std::filesystem::path& file) {
  SaveImport r;
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    Fail(r, "the file " + file.string() + " cannot be read (" + ec.message() + ")");
    return r;
  }
  if (size > kMaxSaveCodeBytes) {
    Fail(r, "the file is too large (" + std::to_string(size >> 20) + " MB; a save code is at most " +
                std::to_string(kMaxSaveCodeBytes >> 20) + " MB)");
    return r;
  }
  std::ifstream in(file, std::ios::binary);
  std::string text;
  text.resize(static_cast<size_t>(size));
  // A file that shrank after its size was taken gives a short read, which fails here. An empty
  // file reads fine and is refused by the decoder as no code.
  if (!in || !in.read(text.data(), static_cast<std::streamsize>(size))) {
    Fail(r, "the file " + file.string() + " cannot be read");
    return r;
  }
  // A file that grew while it was read is refused by the size check inside.
  return DecodeSaveCode(text);
}

bool WriteSaveCodeFile(const std::filesystem::path& file, std::string_view code, std::string& error) {
  // The temporary file sits beside the target, so the rename stays within one directory and the
  // old file remains until the new one is complete.
  const auto tmp = std::filesystem::path(file.string() + ".tmp");
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(code.data(), static_cast<std::streamsize>(code.size()));
    out.put('\n');
    out.close();
    // Tested after close, which flushes, so a failed open, write or final flush all end up here.
    if (!out) {
      error = "cannot write " + tmp.string();
      std::error_code ec;
      std::filesystem::remove(tmp, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    // The message is built before the removal, which overwrites `ec`.
    error = "cannot write " + file.string() + " (" + ec.message() + ")";
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

bool IsPlayerSetting(std::string_view key) {
  return std::find(std::begin(kPlayerSettings), std::end(kPlayerSettings), key) != std::end(kPlayerSettings);
}

bool ApplySaveImport(const SaveImport& import, PreferenceStore& store, std::string& error) {
  if (!import.ok) {
    // A default SaveImport is not ok and has no error, so one that never went through the checks
    // gets its own message.
    error = import.error.empty() ? "the code was not checked" : import.error;
    return false;
  }
  std::string document;
  if (!WithPlayerSettings(import.document, store, document, error)) return false;
  // Taken before the store is overwritten; it is the only copy to go back to when the flush fails.
  const std::string before = store.ToXml();
  if (!store.FromXml(document, &error)) return false;
  if (!store.Flush()) {
    // Nothing half-done: the store goes back to what it held, on disk and in memory.
    store.FromXml(before);
    error = "the imported save could not be written to disk";
    return false;
  }
  return true;
}

}  // namespace hs
