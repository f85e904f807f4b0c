// Moving a save between devices or keeping it aside: the whole preference store as one
// line of text (a "save code") or a file holding that line.
//
//   HSSAVE<version>.<crc32 of the document, 8 hex digits>.<base64 of the zlib stream>
//
// A code comes from outside, so importing one checks everything before a single value
// is written: its size, the version, the base64, the decompressed size, the checksum, the
// document (no document type declaration, a store document with at least one entry) and
// the plausibility of the values that matter most (currencies, distances, counters).
// A refused code changes nothing and says why in one sentence.
//
// The player's own settings (the comfort options) belong to whoever plays on this device,
// not to the game's state: bringing in a save (an import from the panel or the command
// line, a restore point) leaves them exactly as they were.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/store/preference_store.h"

namespace hs {

inline constexpr int kSaveCodeVersion = 1;
// Bounds on what an import reads: the code (or file) and the document inside it.
inline constexpr size_t kMaxSaveCodeBytes = 8u << 20;
inline constexpr size_t kMaxSaveDocumentBytes = 32u << 20;

// The code of the store's current content.
std::string ExportSaveCode(const PreferenceStore& store);

struct SaveImport {
  bool ok = false;
  std::string error;     // why the code was refused (empty when ok)
  std::string document;  // the checked store document (when ok)
  size_t entries = 0;    // how many values it holds
};

// Decodes and checks a code without touching any store. Surrounding white space and
// line breaks inside the code (a pasted, wrapped code) are ignored.
SaveImport DecodeSaveCode(std::string_view code);
// The checks of a decoded code applied to a store document itself (restore points).
SaveImport CheckSaveDocument(std::string document);
// Reads a file holding a code, refusing one larger than kMaxSaveCodeBytes before reading.
SaveImport ReadSaveCodeFile(const std::filesystem::path& file);
// Writes a code to a file through a temporary file and a rename; false with a reason.
bool WriteSaveCodeFile(const std::filesystem::path& file, std::string_view code, std::string& error);

// The values of a parsed store that must be plausible; empty when they are, else the
// first fault ("GoodGold is negative").
std::string ImplausibleValue(const PreferenceStore& store);

// Whether a key is one of the player's own settings, which an import or a restore keeps.
bool IsPlayerSetting(std::string_view key);

// Replaces the content of `store` with a checked import and flushes it. The player's
// settings stay as `store` holds them: one it holds is carried over whatever the import
// says, one it does not hold stays unset. Nothing changes when it fails.
bool ApplySaveImport(const SaveImport& import, PreferenceStore& store, std::string& error);

}  // namespace hs
