/*
 * Keeps typed settings in memory and saves them as one XML document, so that an interrupted save
 * leaves a complete file behind. Load reads the main file, falls back to the backup and moves
 * damaged files aside; Flush writes a temporary file, makes the current file the backup and
 * renames the new one into place. Reads go through Find, which caches lookups, so code that adds
 * or removes keys must call KeysChanged. Flush has nothing to do when dirty_ is clear and synced_
 * is set. Without a path the store lives in memory only; with unsaved_ set, Load and Flush leave
 * the files unchanged.
 */
#include "platform/store/preference_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/engine/log.h"
#include "platform/store/save_codec.h"
#include "platform/store/utf8.h"

namespace hs {
namespace fs = std::filesystem;

namespace {

// ToXml writes this line itself and tells pugixml to leave out its own declaration, so the
// document has exactly one.
constexpr std::string_view kDeclaration = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n";

// A static inside the function is built at first use, so it is ready even for a store created
// during static initialisation.
std::function<void(const StoreFileOp&)>& Observer() {
  static std::function<void(const StoreFileOp&)> observer;
  return observer;
}
// The StoreFileOp, with its copy of the data, is built only when an observer is set; without one,
// a save does not pay for a second copy of the document.
void Note(StoreFileOp::Kind kind, const fs::path& path, const fs::path& to = {}, std::string_view data = {}) {
  if (Observer()) Observer()(StoreFileOp{kind, path, to, std::string(data)});
}

std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

// Appends to the full name instead of replacing the extension: "prefs.xml" with ".bak" becomes
// "prefs.xml.bak".
fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
  fs::path out = p;
  out += std::string(suffix);
  return out;
}

// Accepts the whole text or nothing. from_chars takes no plus sign, so one is removed first: "+5"
// gives 5, but "+-5" keeps its plus and fails. "5 " fails because the end is not reached, and
// 2147483648 because it is out of range.
bool ParseInt32(std::string_view s, int32_t& out) {
  if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

std::string IntText(int32_t v) {
  // The longest result, -2147483648, has 11 characters, so to_chars cannot run out of room.
  char buf[16];
  const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  (void)ec;
  return std::string(buf, p);
}

struct StringWriter : pugi::xml_writer {
  std::string out;
  void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

// Removes a leftover regular file (a temporary one from an interrupted flush).
void RemoveStray(const fs::path& p) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a link under this name is judged and removed
  // without touching what it points to.
  const auto st = fs::symlink_status(p, ec);
  if (ec || !fs::exists(st)) return;
  if (fs::is_directory(st)) {
    Log().warn("preference store: '{}' is a folder where a temporary file belongs; left as it is", p.string());
    return;
  }
  if (::unlink(p.c_str()) == 0) {
    Log().info("preference store: removed '{}' left by an interrupted save", p.string());
  } else {
    Log().warn("preference store: cannot remove '{}': {}", p.string(), ErrnoText(errno));
  }
}

// Removes the temporary files of interrupted saves of `file`: "<file>.tmp*" and
// "<file>.bak.tmp*" beside it. Only the copy of the game that holds the lock (or the only
// one running) calls this, so none of them is being written.
void RemoveStrays(const fs::path& file) {
  const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  const std::string name = file.filename().string();
  const std::string tmp = name + ".tmp", bakTmp = name + ".bak.tmp";
  std::error_code ec;
  std::vector<fs::path> found;
  // Names are collected first and removed afterwards, so the folder does not change while it is
  // being walked.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string n = it->path().filename().string();
    // A prefix match is needed because the full name ends in the process id and counter of
    // whichever store wrote it, as in "prefs.xml.tmp-812-0".
    if (n.starts_with(tmp) || n.starts_with(bakTmp)) found.push_back(it->path());
  }
  for (const fs::path& p : found) RemoveStray(p);
}

// write may take only part of the data, so the loop goes on with the rest, and a call interrupted
// by a signal is repeated. On false, errno still holds the reason.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Writes `data` to a new file `p` and makes it durable. False with a reason; the
// partial file is removed.
bool WriteDurable(const fs::path& p, std::string_view data, std::string& error, bool sync = true) {
  // The name is this store's own; a file left under it by an interrupted save of this same
  // store is replaced, anything else (a folder in the way) is an error. O_EXCL: never
  // truncate a file that someone else has open.
  struct stat old{};
  if (::lstat(p.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::unlink(p.c_str());
  const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot create '" + p.string() + "': " + ErrnoText(errno);
    return false;
  }
  const char* step = nullptr;
  int err = 0;
  // The first failure is the one reported, and its errno is saved at once because close and unlink
  // can change it.
  if (!WriteAll(fd, data)) {
    step = "write";
    err = errno;
  } else if (sync && ::fsync(fd) != 0) {
    step = "fsync";
    err = errno;
  }
  // close is checked too, since some file systems report a failed write only then. An earlier
  // error keeps its place.
  if (::close(fd) != 0 && !step) {
    step = "close";
    err = errno;
  }
  if (step) {
    error = std::string(step) + " of '" + p.string() + "' failed: " + ErrnoText(err);
    ::unlink(p.c_str());
    return false;
  }
  Note(StoreFileOp::Write, p, {}, data);
  if (sync) Note(StoreFileOp::Fsync, p);
  return true;
}

bool ReadWhole(const fs::path& p, std::string& out, std::string& error) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open it: " + ErrnoText(errno);
    return false;
  }
  struct stat st{};
  // The check uses the open descriptor, so it concerns the very file that is read below, even if
  // the name is changed meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
    ::close(fd);
    return false;
  }
  out.clear();
  // The size is only a hint for the buffer; the loop reads until end of file, so a file that grows
  // or shrinks meanwhile is still read to its end.
  out.reserve(static_cast<size_t>(st.st_size));
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = "read failed: " + ErrnoText(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

// A rename changes the folder, not the file, so syncing the file alone does not make its new name
// durable. A folder that cannot be opened is passed over silently.
void FsyncFolder(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  Note(StoreFileOp::FsyncFolder, dir);
  // Some file systems cannot sync a folder (EINVAL); the renames are then as durable as
  // that file system makes them.
  if (::fsync(fd) != 0 && errno != EINVAL) {
    Log().warn("preference store: fsync of folder '{}' failed: {}", dir.string(), ErrnoText(errno));
  }
  ::close(fd);
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

void SetStoreFileObserver(std::function<void(const StoreFileOp&)> observer) { Observer() = std::move(observer); }

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) {
  static std::atomic<unsigned> stores{0};
  // The process id separates running copies of the game and the counter separates stores within
  // one, so two stores do not write the same temporary file.
  tempSuffix_ = "-" + std::to_string(::getpid()) + "-" + std::to_string(stores++);
}

fs::path PreferenceStore::backupFile() const { return file_.empty() ? fs::path{} : WithSuffix(file_, ".bak"); }
fs::path PreferenceStore::tempFile() const {
  return file_.empty() ? fs::path{} : WithSuffix(file_, ".tmp" + tempSuffix_);
}
fs::path PreferenceStore::lockFile() const { return file_.empty() ? fs::path{} : WithSuffix(file_, ".lock"); }

LockOutcome PreferenceStore::Lock(std::string* why) {
  // A store without a file has nothing to lock, and a repeated call keeps the lock it has.
  if (file_.empty() || lockFd_) return LockOutcome::Locked;
  auto fail = [&](LockOutcome o, const std::string& reason) {
    if (why) *why = reason;
    return o;
  };
  // The lock sits on a file of its own because Flush replaces the main file by rename: a lock held
  // on the old file would not cover its successor.
  const fs::path lock = lockFile();
  std::error_code ec;
  // The error is not looked at, because a folder that could not be made shows up as a failed open
  // just below.
  if (!lock.parent_path().empty()) fs::create_directories(lock.parent_path(), ec);
  const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return fail(LockOutcome::Unavailable, "cannot open '" + lock.string() + "': " + ErrnoText(errno));
  // LOCK_NB makes the call return at once when another holder exists. That case is InUse; other
  // errors mean locking does not work here and give Unavailable.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return fail(LockOutcome::InUse, "'" + file_.string() + "' is in use by another copy of the game");
    return fail(LockOutcome::Unavailable, "cannot lock '" + lock.string() + "': " + ErrnoText(err));
  }
  // The descriptor is closed when the last shared_ptr to it goes, so the lock lasts exactly as
  // long as its owners.
  lockFd_ = std::shared_ptr<int>(new int(fd), [](int* p) {
    ::close(*p);  // releases the flock
    delete p;
  });
  return LockOutcome::Locked;
}

// ---------------------------------------------------------------------------- values

size_t PreferenceStore::SlotOf(std::string_view key) {
  // A cheap mix of the length and the first and last eight bytes; a clash only costs a
  // map lookup, the key itself is always compared.
  uint64_t h = key.size() * 0x9E3779B97F4A7C15ull;
  if (key.size() >= 8) {
    uint64_t a, b;
    // memcpy reads the words without needing alignment. For keys of 8 to 15 bytes the two words
    // overlap, so no byte of such a key is left out.
    std::memcpy(&a, key.data(), 8);
    std::memcpy(&b, key.data() + key.size() - 8, 8);
    h ^= a * 0xC2B2AE3D27D4EB4Full;
    h ^= (b ^ (b >> 31)) * 0x165667B19E3779F9ull;
  } else {
    for (char c : key) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
  }
  // Multiplication carries differences upwards, so the high bits are folded down before the mask
  // keeps the low ones. The mask requires kLookupSlots to be a power of two.
  h ^= h >> 33;
  return static_cast<size_t>(h) & (kLookupSlots - 1);
}

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
  // Longer keys do not fit in a slot's fixed buffer and go straight to the map.
  if (key.size() > kLookupKeyBytes) {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
  }
  // Even this const read can write to the slot, so concurrent lookups on one store need
  // synchronisation by the caller.
  Lookup& slot = lookups_[SlotOf(key)];
  if (slot.version == keysVersion_ && slot.length == key.size() &&
      (key.empty() || std::memcmp(slot.key, key.data(), key.size()) == 0))  // an empty view may hold no pointer
    return slot.value;
  const auto it = values_.find(key);
  // A miss is cached as null as well, which is why adding a key has to make old slots invalid,
  // just as removing one does.
  slot.value = it == values_.end() ? nullptr : &it->second;
  slot.version = keysVersion_;
  slot.length = static_cast<uint8_t>(key.size());
  if (!key.empty()) std::memcpy(slot.key, key.data(), key.size());
  return slot.value;
}

uint64_t PreferenceStore::NextKeysVersion() {
  // One counter serves all stores in the process, so a number is not handed out twice, whichever
  // store asks.
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

const PreferenceStore::Value* PreferenceStore::Find(const PrefKey& key) const {
  // The handle keeps its result, a miss included, with the store and keysVersion_ it was found
  // under. While both match, a read needs neither hashing nor comparing; a handle used with two
  // stores in turn looks again at each switch.
  if (key.store_ != this || key.version_ != keysVersion_) {
    key.value_ = Find(std::string_view(key.key_));
    key.store_ = this;
    key.version_ = keysVersion_;
  }
  return static_cast<const Value*>(key.value_);
}

int32_t PreferenceStore::GetInt(const PrefKey& key, int32_t fallback) const {
  const Value* found = Find(key);
  if (!found) return fallback;
  // There is no conversion between kinds: a key that holds a float or a text gives the fallback
  // here.
  const auto* v = std::get_if<int32_t>(found);
  return v ? *v : fallback;
}

float PreferenceStore::GetFloat(const PrefKey& key, float fallback) const {
  const Value* found = Find(key);
  if (!found) return fallback;
  const auto* v = std::get_if<float>(found);
  return v ? *v : fallback;
}

// The view points into the stored string, so it must not be kept beyond a change to that value or
// the removal of its key. A missing key and an empty text look the same; HasKey tells them apart.
std::string_view PreferenceStore::GetStringView(const PrefKey& key) const {
  const Value* found = Find(key);
  if (!found) return {};
  const auto* v = std::get_if<std::string>(found);
  return v ? std::string_view(*v) : std::string_view{};
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t fallback) const {
  const Value* found = Find(key);
  if (!found) return fallback;
  const auto* v = std::get_if<int32_t>(found);
  return v ? *v : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
  const Value* found = Find(key);
  if (!found) return fallback;
  const auto* v = std::get_if<float>(found);
  return v ? *v : fallback;
}

// Returns a copy, so unlike GetStringView the result stays good after later changes to the store.
std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
  if (const Value* found = Find(key)) {
    if (const auto* v = std::get_if<std::string>(found)) return *v;
  }
  return std::string(fallback);
}

std::string_view PreferenceStore::GetStringView(std::string_view key) const {
  const Value* found = Find(key);
  if (!found) return {};
  const auto* v = std::get_if<std::string>(found);
  return v ? std::string_view(*v) : std::string_view{};
}

// Finds the value and replaces it in place, or adds the key. Only adding changes the set of keys,
// so only that path calls KeysChanged.
template <typename T>
void PreferenceStore::Set(std::string_view key, T&& value) {
  using V = std::decay_t<T>;
  // The store itself is not const here, so neither is the value found.
  Value* found = const_cast<Value*>(Find(key));
  if (!found) {
    // The key is checked only when it was not found, so setting an existing key does not pay for
    // the scan.
    if (!IsValidUtf8(key)) {
      // A key must be text the file can hold: bad bytes become U+FFFD.
      std::string clean(key);
      SanitizeUtf8(clean);
      Log().warn("preference store: a key with bytes that are not UTF-8 text is stored as '{}'", clean);
      Set(std::string_view(clean), std::forward<T>(value));
      return;
    }
    // in_place_type names the alternative outright, so the variant does not choose one by
    // conversion.
    values_.emplace(std::string(key), Value(std::in_place_type<V>, std::forward<T>(value)));
    KeysChanged();
    dirty_ = true;
    return;
  }
  Replace(*found, std::forward<T>(value));
}

template <typename T>
void PreferenceStore::Replace(Value& found, T&& value) {
  using V = std::decay_t<T>;
  // Writing an equal value of the same kind leaves dirty_ alone, so it does not cause a save.
  if (auto* old = std::get_if<V>(&found)) {
    bool same;
    // Floats are compared by their bytes: a NaN equals the same NaN and is not saved again each
    // time, while 0.0 and -0.0 count as different.
    if constexpr (std::is_same_v<V, float>) same = std::memcmp(old, &value, sizeof(float)) == 0;
    else same = *old == value;
    if (same) return;
  }
  // Tested before emplace, while found still holds the old kind: replacing an int with a text
  // changes the ints as much as writing a new int does.
  if (std::is_same_v<V, int32_t> || std::holds_alternative<int32_t>(found)) intsVersion_ = NextKeysVersion();
  found.template emplace<V>(std::forward<T>(value));
  dirty_ = true;
}

template <typename T>
void PreferenceStore::Set(const PrefKey& key, T&& value) {
  if (Value* found = const_cast<Value*>(Find(key))) Replace(*found, std::forward<T>(value));
  else Set(std::string_view(key.name()), std::forward<T>(value));  // a new key: every handle looks again
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) { Set(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PreferenceStore::SetInt(const PrefKey& key, int32_t value) { Set(key, value); }
void PreferenceStore::SetFloat(const PrefKey& key, float value) { Set(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  // The file cannot hold a NUL: the text ends before it. Bytes that are not UTF-8 text
  // become U+FFFD, so every document written is well-formed.
  if (const size_t nul = value.find('\0'); nul != std::string_view::npos) value = value.substr(0, nul);
  // The cleaned text goes through SetString again, so the comparison with the stored value below
  // uses the text as it will be saved.
  if (!IsValidUtf8(value)) {
    std::string clean(value);
    SanitizeUtf8(clean);
    SetString(key, clean);
    return;
  }
  // An existing text is compared and assigned in place, which avoids building a temporary string
  // when nothing changes. A new key, or one of another kind, goes on to Set.
  if (Value* found = const_cast<Value*>(Find(key))) {
    if (auto* old = std::get_if<std::string>(found)) {
      if (*old != value) {
        old->assign(value);
        dirty_ = true;
      }
      return;
    }
  }
  Set(key, std::string(value));
}

bool PreferenceStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

bool PreferenceStore::KindOf(std::string_view key, PrefKind& kind) const {
  const Value* found = Find(key);
  if (!found) return false;
  // The cast relies on PrefKind listing its kinds in the same order as the alternatives of Value;
  // both must be changed together. When the key is absent, kind is left as it was.
  kind = static_cast<PrefKind>(found->index());
  return true;
}

void PreferenceStore::Clear() {
  // Clearing an empty store is no change, so it neither marks the store dirty nor invalidates
  // lookups.
  if (values_.empty()) return;
  values_.clear();
  KeysChanged();
  dirty_ = true;
}

void PreferenceStore::ForEach(
    const std::function<void(const std::string& key, PrefKind kind, const std::string& text)>& fn) const {
  // Sorts pointers rather than copies, so fn must not add or remove keys while the walk runs.
  std::vector<const Map::value_type*> sorted;
  sorted.reserve(values_.size());
  for (const auto& e : values_) sorted.push_back(&e);
  std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->first < b->first; });
  for (const auto* e : sorted) {
    const auto kind = static_cast<PrefKind>(e->second.index());
    switch (kind) {
      case PrefKind::Int: fn(e->first, kind, IntText(std::get<int32_t>(e->second))); break;
      case PrefKind::Float: fn(e->first, kind, FormatFloat(std::get<float>(e->second))); break;
      case PrefKind::Text: fn(e->first, kind, std::get<std::string>(e->second)); break;
    }
  }
}

// ---------------------------------------------------------------------------- XML

std::string PreferenceStore::ToXml() const {
  // Sorting makes the output depend on the contents alone: the same settings give the same bytes,
  // whatever order the map holds them in.
  std::vector<const Map::value_type*> sorted;
  sorted.reserve(values_.size());
  for (const auto& e : values_) sorted.push_back(&e);
  std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->first < b->first; });

  pugi::xml_document doc;
  pugi::xml_node map = doc.append_child("map");
  for (const auto* e : sorted) {
    const std::string& key = e->first;
    const Value& v = e->second;
    if (const auto* i = std::get_if<int32_t>(&v)) {
      pugi::xml_node n = map.append_child("int");
      n.append_attribute("name").set_value(key.data(), key.size());
      n.append_attribute("value").set_value(IntText(*i).c_str());
    } else if (const auto* f = std::get_if<float>(&v)) {
      pugi::xml_node n = map.append_child("float");
      n.append_attribute("name").set_value(key.data(), key.size());
      n.append_attribute("value").set_value(FormatFloat(*f).c_str());
    } else {
      const auto& s = std::get<std::string>(v);
      pugi::xml_node n = map.append_child("string");
      n.append_attribute("name").set_value(key.data(), key.size());
      // An empty text is written as an element without a child, and ParseDocument reads such an
      // element back as an empty string.
      if (!s.empty()) n.append_child(pugi::node_pcdata).set_value(s.data(), s.size());
    }
  }
  StringWriter w;
  w.out.reserve(64 + values_.size() * 64);
  w.out.append(kDeclaration);
  doc.save(w, "    ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
  return std::move(w.out);
}

bool PreferenceStore::ParseDocument(std::string_view xml, const std::string& origin, Map& out, std::string& error,
                                    std::vector<std::string>* skippedKeys) {
  pugi::xml_document doc;
  // Whitespace-only texts are values too; line ends are kept as written (the writer
  // escapes a carriage return, so a raw one only comes from another writer).
  const unsigned options = (pugi::parse_default | pugi::parse_ws_pcdata) & ~pugi::parse_eol;
  const pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size(), options, pugi::encoding_auto);
  if (!res) {
    error = xml.empty() ? std::string("the file is empty")
                        : std::string("not a valid XML document (") + res.description() + " at byte " +
                              std::to_string(res.offset) + ")";
    return false;
  }
  pugi::xml_node root;
  int elements = 0;
  // The top level is counted by hand because pugixml accepts several root elements. Comments and
  // other nodes beside the root are passed over.
  for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
    if (n.type() != pugi::node_element) continue;
    if (++elements == 1) root = n;
  }
  if (elements != 1 || std::strcmp(root.name(), "map") != 0) {
    error = elements == 0 ? "the document has no root element"
            : elements > 1 ? "the document has more than one root element"
                           : std::string("the root element is <") + root.name() + ">, not <map>";
    return false;
  }

  // Entries gather in a local map and reach out only at the end, so a failed parse leaves the
  // caller's map as it was. Load relies on this when it tries the backup with the same map.
  Map parsed;
  parsed.reserve(static_cast<size_t>(std::distance(root.begin(), root.end())));
  size_t skipped = 0, replaced = 0;
  std::string skippedList;
  // One bad entry does not fail the document. Each skipped entry that has a name is reported
  // through skippedKeys for recovery, while the log text names the first five only: with seven
  // skipped it lists five and ends in an ellipsis.
  auto skip = [&](const pugi::xml_node& n, std::string_view why) {
    if (skippedKeys && n.attribute("name")) {
      std::string key = n.attribute("name").value();
      SanitizeUtf8(key);
      skippedKeys->push_back(std::move(key));
    }
    if (++skipped <= 5) {
      if (!skippedList.empty()) skippedList += ", ";
      skippedList += std::string("<") + n.name() + "> '" + n.attribute("name").value() + "'";
      if (!why.empty()) skippedList += std::string(" (") + std::string(why) + ")";
    }
  };
  for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
    if (n.type() != pugi::node_element) continue;
    const pugi::xml_attribute nameAttr = n.attribute("name");
    if (!nameAttr) {
      skip(n, "no name");
      continue;
    }
    std::string key = nameAttr.value();
    if (SanitizeUtf8(key)) ++replaced;
    const std::string_view kind = n.name();
    if (kind == "int") {
      int32_t v = 0;
      // A missing value attribute reads as an empty text, which does not parse, so the entry is
      // skipped rather than taken as 0.
      if (!ParseInt32(n.attribute("value").value(), v)) {
        skip(n, std::string("value '") + n.attribute("value").value() + "' is not a 32-bit integer");
        continue;
      }
      // When a key occurs twice, the later readable entry wins, whatever its kind.
      parsed.insert_or_assign(std::move(key), Value(v));
    } else if (kind == "float") {
      float v = 0;
      if (!ParseFloat(n.attribute("value").value(), v)) {
        skip(n, std::string("value '") + n.attribute("value").value() + "' is not a number");
        continue;
      }
      parsed.insert_or_assign(std::move(key), Value(v));
    } else if (kind == "string") {
      std::string text;
      // Text can be split over several nodes, for example around a CDATA section, so the parts are
      // joined in document order.
      for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) text += c.value();
      }
      if (SanitizeUtf8(text)) ++replaced;
      parsed.insert_or_assign(std::move(key), Value(std::move(text)));
    } else {
      skip(n, "");
    }
  }
  if (replaced > 0) {
    Log().warn("preference store: {} held bytes that are not UTF-8 text in {} entr{}; they read as U+FFFD", origin,
               replaced, replaced == 1 ? "y" : "ies");
  }
  if (skipped > 0) {
    Log().warn("preference store: {} skipped {} entr{} of unknown kind or unreadable value: {}{}", origin, skipped,
               skipped == 1 ? "y" : "ies", skippedList, skipped > 5 ? ", ..." : "");
  }
  out = std::move(parsed);
  return true;
}

// On failure the store keeps its values. On success the whole content is replaced, not merged, and
// marked dirty so that the next Flush writes it.
bool PreferenceStore::FromXml(std::string_view xml, std::string* error) {
  Map parsed;
  std::string why;
  if (!ParseDocument(xml, "a restored document", parsed, why)) {
    if (error) *error = why;
    return false;
  }
  values_ = std::move(parsed);
  KeysChanged();
  dirty_ = true;
  return true;
}

// ---------------------------------------------------------------------------- disk

bool PreferenceStore::ReadDocument(const fs::path& path, Map& out, std::string& error,
                                   std::vector<std::string>* skipped) {
  std::string data;
  if (!ReadWhole(path, data, error)) return false;
  return ParseDocument(data, "'" + path.string() + "'", out, error, skipped);
}

// Moves a file to a free name in the same folder and returns that name, or an empty path with the
// reason in error. Callers test for the empty path.
fs::path PreferenceStore::KeepAside(const fs::path& path, std::string& error) {
  const std::string base = path.string() + ".damaged-" + Timestamp();
  fs::path target = base;
  std::error_code ec;
  // When the name is taken, as by a second damaged file in the same second, "-2", "-3" and so on
  // are tried. symlink_status also counts a broken link as taken.
  for (int i = 2; fs::exists(fs::symlink_status(target, ec)); ++i) target = base + "-" + std::to_string(i);
  if (::rename(path.c_str(), target.c_str()) != 0) {
    error = "cannot move it aside: " + ErrnoText(errno);
    return {};
  }
  return target;
}

// Chooses between four situations: no main file, a readable one, a readable one with lost entries,
// and a damaged one. Each sets dirty_ and synced_ so that the next Flush does the right amount of
// work, and the values in memory are replaced each time a file path is set.
LoadResult PreferenceStore::Load() {
  LoadResult result;
  if (file_.empty()) return result;  // memory only: nothing to read

  // With unsaved_ set the files belong to another running copy, whose temporary files may be in
  // use at this moment.
  if (!unsaved_) RemoveStrays(file_);

  const fs::path bak = backupFile();
  std::error_code ec;
  const bool mainExists = fs::exists(fs::symlink_status(file_, ec));
  const bool bakExists = fs::exists(fs::symlink_status(bak, ec));

  Map parsed;
  std::string why;
  if (!mainExists) {
    damagedInPlace_ = false;
    if (bakExists) {
      if (ReadDocument(bak, parsed, why)) {
        values_ = std::move(parsed);
        KeysChanged();
        // The values exist only in the backup now, so the next Flush has to write the main file
        // again.
        dirty_ = true;
        synced_ = false;
        result.outcome = LoadOutcome::RecoveredBackup;
        result.message = "preference file '" + file_.string() + "' is missing; loaded the backup '" + bak.string() + "'";
        Log().warn("{}", result.message);
        return result;
      }
      // A damaged backup is useless but is kept aside too rather than overwritten later.
      std::string asideWhy = "not moved: another copy of the game owns it";
      const fs::path aside = unsaved_ ? fs::path{} : KeepAside(bak, asideWhy);
      result.message = "preference file '" + file_.string() + "' is missing and its backup is damaged (" + why +
                       "); " + (aside.empty() ? asideWhy : "kept it as '" + aside.string() + "'") +
                       "; starting empty";
      Log().error("{}", result.message);
    }
    values_.clear();
    KeysChanged();
    dirty_ = false;
    // Nothing is dirty, but synced_ stays clear, so the next Flush creates the file even if no
    // value has changed.
    synced_ = false;
    result.outcome = LoadOutcome::Missing;
    return result;
  }

  std::vector<std::string> skipped;
  if (ReadDocument(file_, parsed, why, &skipped)) {
    values_ = std::move(parsed);
    KeysChanged();
    dirty_ = false;
    synced_ = true;
    damagedInPlace_ = false;
    result.outcome = LoadOutcome::Loaded;
    if (!skipped.empty()) RecoverEntries(skipped, bakExists, result);
    return result;
  }

  // The main file is damaged: keep it, then fall back to the backup.
  std::string asideWhy = "not moved: another copy of the game owns it";
  result.keptAside = unsaved_ ? fs::path{} : KeepAside(file_, asideWhy);
  // Remembered for Flush, which tries the move again and does not save until it succeeds.
  damagedInPlace_ = result.keptAside.empty();
  std::string line = "preference file '" + file_.string() + "' is damaged (" + why + "); ";
  line += damagedInPlace_ ? asideWhy + ", so it is left in place and saving stays off until it can be"
                          : "kept it as '" + result.keptAside.string() + "'";
  std::string bakWhy;
  if (bakExists && ReadDocument(bak, parsed, bakWhy)) {
    values_ = std::move(parsed);
    KeysChanged();
    result.outcome = LoadOutcome::RecoveredBackup;
    line += "; loaded the backup '" + bak.string() + "'";
  } else {
    values_.clear();
    KeysChanged();
    result.outcome = LoadOutcome::DamagedEmpty;
    if (bakExists) {
      std::string bakAsideWhy = "not moved: another copy of the game owns it";
      const fs::path bakAside = unsaved_ ? fs::path{} : KeepAside(bak, bakAsideWhy);
      line += "; the backup is damaged too (" + bakWhy + "), " +
              (bakAside.empty() ? bakAsideWhy : "kept it as '" + bakAside.string() + "'") + "; starting empty";
    } else {
      line += "; no backup; starting empty";
    }
  }
  // Whether the values came from the backup or start empty, the main file does not hold them, so
  // the next Flush must write.
  dirty_ = true;
  synced_ = false;
  result.message = line;
  Log().error("{}", result.message);
  return result;
}

// Makes up for flushes done without fsync. unsynced_ is cleared only at the end, so a failed
// attempt can be repeated by calling again.
bool PreferenceStore::Sync() {
  if (!unsynced_ || file_.empty()) return true;
  const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
  bool ok = fd >= 0 && ::fsync(fd) == 0;
  if (ok) Note(StoreFileOp::Fsync, file_);
  // errno is saved before close, which could overwrite it.
  const int err = errno;
  if (fd >= 0) ::close(fd);
  if (!ok) {
    Log().warn("preference store: fsync of '{}' failed: {}", file_.string(), ErrnoText(err));
    return false;
  }
  // The backup too (it may be a document flushed since the last sync), then the renames
  // of both with the folder.
  if (const int bfd = ::open(backupFile().c_str(), O_RDONLY | O_CLOEXEC); bfd >= 0) {
    if (::fsync(bfd) == 0) Note(StoreFileOp::Fsync, backupFile());
    ::close(bfd);
  }
  const fs::path dir = file_.parent_path().empty() ? fs::path(".") : file_.parent_path();
  FsyncFolder(dir);
  unsynced_ = false;
  return true;
}

void PreferenceStore::RecoverEntries(const std::vector<std::string>& skipped, bool bakExists, LoadResult& result) {
  // A file that lost entries counts as damaged: it is kept aside (so the next flush does
  // not rotate the backup, which may be the last copy of those keys, away), and the
  // backup's value of each lost key is taken.
  result.outcome = LoadOutcome::RecoveredEntries;
  result.skipped = skipped;
  std::string line = "preference file '" + file_.string() + "' has " + std::to_string(skipped.size()) +
                     " unreadable entr" + (skipped.size() == 1 ? "y" : "ies");
  if (!unsaved_) {
    std::string asideWhy;
    result.keptAside = KeepAside(file_, asideWhy);
    line += result.keptAside.empty() ? " (" + asideWhy + ")" : "; kept it as '" + result.keptAside.string() + "'";
  }
  Map backup;
  std::string bakWhy;
  const bool haveBackup = bakExists && ReadDocument(backupFile(), backup, bakWhy);
  std::string lost;
  for (const std::string& key : skipped) {
    // Also passes over a key listed twice in skipped once its first turn has restored it.
    if (values_.count(key)) continue;  // a later entry of the same key was readable
    const auto it = haveBackup ? backup.find(key) : backup.end();
    if (it != backup.end()) {
      values_.emplace(key, it->second);
      result.restored.push_back(key);
    } else {
      lost += (lost.empty() ? "" : ", ") + key;
    }
  }
  // The loop above adds to values_ directly, without Set, so cached lookups have to be invalidated
  // here.
  KeysChanged();
  if (!result.restored.empty()) {
    line += "; took " + std::to_string(result.restored.size()) + " from the backup:";
    for (const std::string& k : result.restored) line += " " + k;
  }
  if (!lost.empty()) line += "; not in the backup" + (haveBackup ? std::string() : " (" + (bakExists ? bakWhy : std::string("there is none")) + ")") + ", so lost: " + lost;
  // The merged values exist in no single file yet, so the next Flush has to write them.
  dirty_ = true;
  synced_ = false;
  result.message = line;
  Log().error("{}", line);
}

bool PreferenceStore::Flush() {
  if (file_.empty()) {
    dirty_ = false;
    return true;
  }
  // Both flags count: after a missing file dirty_ is clear but synced_ is too, and the save goes
  // ahead.
  if (!dirty_ && synced_) return true;
  if (unsaved_) return true;  // asked to play without saving: the file is another's

  // The same failure is logged at most once a minute. With a failing save each second, the first
  // is logged, the next 59 are only counted, and the one at 60 seconds is logged with that count.
  // A different reason is logged at once.
  auto fail = [&](const std::string& why) {
    ++failedInARow_;
    ++failedTotal_;
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now().time_since_epoch()).count();
    if (why == lastError_ && now - lastLoggedAt_ < 60'000) {
      ++repeats_;
    } else {
      const std::string again =
          repeats_ > 0 ? fmt::format(" (the last failure came {} more times)", repeats_) : std::string();
      Log().error("preference store: saving '{}' failed: {}{}", file_.string(), why, again);
      Log().flush();
      lastLoggedAt_ = now;
      repeats_ = 0;
    }
    lastError_ = why;
    return false;
  };

  fs::path dir = file_.parent_path();
  if (dir.empty()) dir = ".";
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return fail("cannot create the folder '" + dir.string() + "': " + ec.message());

  // A damaged file left in place would become the backup in the steps below and push out the good
  // one, so it has to be moved first.
  if (damagedInPlace_) {
    std::string why;
    if (KeepAside(file_, why).empty()) return fail("the damaged file is still in place (" + why + ")");
    damagedInPlace_ = false;
  }

  const std::string xml = ToXml();
  const fs::path tmp = tempFile();
  const bool sync = syncPolicy_ == SyncPolicy::EveryFlush;
  std::string why;
  // The temporary file lies in the same folder as the main one, so the later rename stays within
  // one file system and replaces the target in one step. On failure the old file and backup are
  // untouched.
  if (!WriteDurable(tmp, xml, why, sync)) return fail(why);

  // Keep the current document as the backup. The main file is never renamed away, so it
  // and the backup each hold a complete document at every moment.
  struct stat st{};
  // On the first save there is no current document, so the backup step is skipped.
  if (::stat(file_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    const fs::path bak = backupFile();
    const fs::path bakTmp = WithSuffix(bak, ".tmp" + tempSuffix_);
    ::unlink(bakTmp.c_str());
    // The link gives the current document a second name without copying it. With A in the main
    // file and Z in the backup, the renames leave A as the backup first and then the new document
    // as the main file; a stop between them leaves A under both names.
    bool ok = ::link(file_.c_str(), bakTmp.c_str()) == 0;
    if (ok) Note(StoreFileOp::Link, file_, bakTmp);
    if (!ok) {
      // No hard links here (some file systems): copy instead.
      std::string data, copyWhy;
      ok = ReadWhole(file_, data, copyWhy) && WriteDurable(bakTmp, data, copyWhy, sync);
      // A backup that cannot be updated is only a warning: the new document is still saved.
      if (!ok) Log().warn("preference store: cannot update the backup '{}': {}", bak.string(), copyWhy);
    }
    if (ok) Note(StoreFileOp::Rename, bakTmp, bak);
    if (ok && ::rename(bakTmp.c_str(), bak.c_str()) != 0) {
      Log().warn("preference store: cannot update the backup '{}': {}", bak.string(), ErrnoText(errno));
      ::unlink(bakTmp.c_str());
    }
  }

  Note(StoreFileOp::Rename, tmp, file_);
  // rename replaces the old document in one step, so a reader opening the file gets either the old
  // or the new one in full.
  if (::rename(tmp.c_str(), file_.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    return fail("cannot rename '" + tmp.string() + "' over it: " + ErrnoText(err));
  }
  if (sync) FsyncFolder(dir);
  else unsynced_ = true;
  // The flags change only after the rename has succeeded, so a save that failed earlier is tried
  // again by the next Flush.
  dirty_ = false;
  synced_ = true;
  Log().flush();  // the log reaches the disk with the save
  if (failedInARow_ > 0) {
    Log().info("preference store: saving '{}' works again after {} failed attempt{}", file_.string(), failedInARow_,
               failedInARow_ == 1 ? "" : "s");
    // Clearing the run and the last reason makes the next failure count as new, so it is logged at
    // once even within the same minute.
    failedInARow_ = 0;
    repeats_ = 0;
    lastError_.clear();
  }
  return true;
}

}  // namespace hs
