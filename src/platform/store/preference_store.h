// The key-value preference store: every saved value of the game, as integers (int32),
// floats and texts, kept in memory and persisted as one XML document:
//
//   <?xml version='1.0' encoding='utf-8' standalone='yes' ?>
//   <map>
//     <int name="Gems" value="100" />
//     <float name="CurrentTime" value="12.5" />
//     <string name="GoodGold">1234.5</string>
//   </map>
//
// Reads never touch the disk and integer reads allocate nothing. Flush() writes the whole
// document atomically: a temporary file beside the real one (named for this process and
// store, created exclusively, so it never truncates another's), fsync, rename over it,
// fsync of the folder. Before the rename the current file is hard-linked (or copied) to a
// temporary name and that is renamed over "<file>.bak", so the previous document is kept
// as "<file>.bak". One game writes a file at a time: Lock() holds an exclusive flock on
// "<file>.lock" for as long as the store lives. The main file is only ever replaced by rename, so a crash at any
// moment leaves the old or the new document in place, never a mix; Load() also takes the
// .bak when the main file is missing.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace hs {

enum class PrefKind : uint8_t { Int, Float, Text };

// What Load() found on disk.
enum class LoadOutcome : uint8_t {
  Missing,        // no file: an empty store (a new player)
  Loaded,         // the file parsed
  RecoveredBackup,  // the file was damaged; the last good copy (.bak) was loaded
  DamagedEmpty,   // the file was damaged and no good copy exists: an empty store
  RecoveredEntries,  // the file parsed but some entries could not be read: it was kept
                     // aside, and the backup's values of those keys were taken
};

// What Lock() found.
enum class LockOutcome : uint8_t {
  Locked,       // this store holds the file's lock until it is destroyed
  InUse,        // another process (another copy of the game) holds it
  Unavailable,  // the lock file cannot be made or locked here (no folder, no permission)
};

struct LoadResult {
  LoadOutcome outcome = LoadOutcome::Missing;
  std::filesystem::path keptAside;  // where a damaged file was moved, if any
  std::string message;              // the one log line about it, if any
  std::vector<std::string> skipped;   // RecoveredEntries: the keys the file could not give
  std::vector<std::string> restored;  // ... and those of them the backup gave back
};

// One file operation of a flush or a sync, as the power-loss test replays them.
struct StoreFileOp {
  enum Kind : uint8_t { Write, Fsync, FsyncFolder, Link, Rename, Unlink } kind;
  std::filesystem::path path, to;  // to: the new name of Link and Rename
  std::string data;                // Write: the whole content written
};
// Hears every file operation of every store's Flush() and Sync() (tests only; null: none).
void SetStoreFileObserver(std::function<void(const StoreFileOp&)> observer);

class PreferenceStore;

// A key looked up once, for a value read many times a frame. A read through it still
// gives the current value on every call: it goes straight to the stored entry, and the
// key is looked up again only when a key was added or removed since, or the handle is
// used with another store. Keep it as a member next to the code that reads the key.
class PrefKey {
 public:
  PrefKey() = default;
  explicit PrefKey(std::string key) : key_(std::move(key)) {}
  const std::string& name() const { return key_; }

 private:
  friend class PreferenceStore;
  std::string key_;
  mutable const PreferenceStore* store_ = nullptr;  // the store of the last lookup
  mutable uint64_t version_ = 0;                     // its keys' version then
  mutable const void* value_ = nullptr;              // the entry then; null: not stored
};

class PreferenceStore {
 public:
  // A store backed by `file`; nothing is read until Load(). An empty path keeps the
  // store in memory only (Flush does nothing and succeeds).
  explicit PreferenceStore(std::filesystem::path file = {});

  // Takes the exclusive lock of the file ("<file>.lock" beside it, made with its folder if
  // need be). Call before Load(); `why` (if given) gets the reason when it is not Locked.
  LockOutcome Lock(std::string* why = nullptr);
  bool locked() const { return lockFd_ != nullptr; }
  // Reads the file but never writes, moves or removes anything (another copy of the game
  // owns it): Load() keeps a damaged file where it is, and Flush() writes nothing.
  void SetUnsaved(bool unsaved) { unsaved_ = unsaved; }
  bool unsaved() const { return unsaved_; }

  // Reads the file. A damaged, truncated or half-written file is never fatal and never
  // silently lost: it is renamed to "<file>.damaged-<timestamp>", the last good copy is
  // loaded instead (or nothing), and one line is logged. Temporary files left by a crash
  // ("<file>.tmp*", "<file>.bak.tmp*") are removed.
  LoadResult Load();

  // Writes the whole store atomically (see above). On failure (disk full, no permission)
  // the old file stays as it was, the reason is logged and false is returned.
  bool Flush();

  // When the disk is synced. EveryFlush (the default): each flush fsyncs its file and the
  // folder, so it survives a power loss once it returns. WhenAsked: a flush writes and
  // renames only (a killed process still leaves its pages to the system, so a crash of the
  // game keeps them), and Sync() makes everything flushed so far durable; the game syncs at
  // pause and close, and a headless run every few wall seconds and at its end.
  enum class SyncPolicy : uint8_t { EveryFlush, WhenAsked };
  void SetSyncPolicy(SyncPolicy policy) { syncPolicy_ = policy; }
  // Makes every flushed document durable: fsync of the file and of its folder (the renames
  // of the file and its backup). True when there was nothing to do or it worked.
  bool Sync();
  bool unsyncedFlushes() const { return unsynced_; }

  int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  // The stored text without a copy; empty when missing. Valid until the key is written.
  std::string_view GetStringView(std::string_view key) const;
  // The same reads through a handle (see PrefKey).
  int32_t GetInt(const PrefKey& key, int32_t fallback = 0) const;
  float GetFloat(const PrefKey& key, float fallback = 0.0f) const;
  std::string_view GetStringView(const PrefKey& key) const;

  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  // The same writes through a handle (see PrefKey): no lookup while the key stays stored.
  void SetInt(const PrefKey& key, int32_t value);
  void SetFloat(const PrefKey& key, float value);
  // Any UTF-8 text; only a NUL character cannot be saved (XML has no way to hold one), so
  // a saved text ends before its first NUL.
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  // The kind the key holds, if any.
  bool KindOf(std::string_view key, PrefKind& kind) const;
  void Clear();  // forgets every key (tests and the cloud restore's callers)
  size_t Size() const { return values_.size(); }
  // Moves on (to a number no store has had) whenever an integer value changes, a value
  // stops or starts being an integer, or a key is added or removed: what is computed from
  // integer values only can be kept while it stays the same.
  uint64_t IntsVersion() const { return intsVersion_; }

  // Every entry, in key order (the cloud copy lists integer and text entries).
  void ForEach(const std::function<void(const std::string& key, PrefKind kind, const std::string& text)>& fn) const;

  // The XML document of the current content, exactly as Flush writes it.
  std::string ToXml() const;
  // Replaces the content with a parsed document; false (content unchanged) when the text
  // is not a well-formed store document.
  bool FromXml(std::string_view xml, std::string* error = nullptr);

  const std::filesystem::path& file() const { return file_; }
  // The previous good document, and the temporary file a flush of this store writes first
  // ("<file>.tmp-<process>-<store>").
  std::filesystem::path backupFile() const;
  std::filesystem::path tempFile() const;
  std::filesystem::path lockFile() const;
  bool dirty() const { return dirty_; }  // written since the last successful flush
  // Failed flushes since the last one that succeeded, in all, and the last one's reason.
  int failedFlushesInARow() const { return failedInARow_; }
  int failedFlushes() const { return failedTotal_; }
  const std::string& lastFlushError() const { return lastError_; }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  using Value = std::variant<int32_t, float, std::string>;  // index = PrefKind
  using Map = std::unordered_map<std::string, Value, Hash, std::equal_to<>>;

  // Parses a store document into `out`; false with a reason when it is not one. Entries
  // of unknown kinds or with unreadable values are skipped with one log line, and their
  // keys listed in `skipped` (if given).
  static bool ParseDocument(std::string_view xml, const std::string& origin, Map& out, std::string& error,
                            std::vector<std::string>* skipped = nullptr);
  // Reads and parses a file; false with a reason when it is missing, unreadable or damaged.
  static bool ReadDocument(const std::filesystem::path& path, Map& out, std::string& error,
                           std::vector<std::string>* skipped = nullptr);
  // Load() of a file that parsed with `skipped` entries: see LoadOutcome::RecoveredEntries.
  void RecoverEntries(const std::vector<std::string>& skipped, bool bakExists, LoadResult& result);
  // Moves a damaged file to "<path>.damaged-<timestamp>"; empty on failure.
  static std::filesystem::path KeepAside(const std::filesystem::path& path, std::string& error);
  template <typename T>
  void Set(std::string_view key, T&& value);
  template <typename T>
  void Set(const PrefKey& key, T&& value);
  template <typename T>
  void Replace(Value& found, T&& value);  // a stored entry takes a new value
  // The stored value of `key`, or null. Short keys are answered from a small table of
  // recent lookups that holds while no key is added or removed (keysVersion_).
  const Value* Find(std::string_view key) const;
  const Value* Find(const PrefKey& key) const;
  static size_t SlotOf(std::string_view key);
  // Versions are unique across every store, so a handle never mistakes one for another.
  static uint64_t NextKeysVersion();
  void KeysChanged() { keysVersion_ = intsVersion_ = NextKeysVersion(); }

  static constexpr size_t kLookupSlots = 256;
  static constexpr size_t kLookupKeyBytes = 40;
  struct Lookup {
    uint64_t version = 0;          // keysVersion_ when filled; 0 is never current
    const Value* value = nullptr;  // null: the key is not stored
    uint8_t length = 0;
    char key[kLookupKeyBytes];
  };

  Map values_;
  uint64_t keysVersion_ = NextKeysVersion();  // moves on whenever a key is added or removed
  uint64_t intsVersion_ = keysVersion_;       // see IntsVersion
  // Starts empty, and a copied or moved store starts with an empty table of its own.
  struct LookupTable {
    std::array<Lookup, kLookupSlots> slots{};
    LookupTable() = default;
    LookupTable(const LookupTable&) {}
    LookupTable& operator=(const LookupTable&) {
      slots = {};
      return *this;
    }
    Lookup& operator[](size_t i) { return slots[i]; }
  };
  mutable LookupTable lookups_;
  std::filesystem::path file_;
  std::string tempSuffix_;          // "-<pid>-<n>": this store's temporary names
  std::shared_ptr<int> lockFd_;     // the open, flocked lock file; closed with the last copy
  bool unsaved_ = false;            // SetUnsaved: never write
  SyncPolicy syncPolicy_ = SyncPolicy::EveryFlush;
  bool unsynced_ = false;  // WhenAsked: a flush wrote since the last Sync()
  // Flush failures: counted, and the same reason logged at most once a minute (with how
  // often it came meanwhile), so a full disk is not filled further by the log.
  int failedInARow_ = 0, failedTotal_ = 0, repeats_ = 0;
  std::string lastError_;
  int64_t lastLoggedAt_ = 0;  // steady clock, milliseconds
  bool dirty_ = false;
  bool synced_ = false;         // the main file holds exactly the current content
  bool damagedInPlace_ = false;  // a damaged main file could not be moved aside yet
};

}  // namespace hs
