/*
 * Loads JSON text under size and depth limits, then gives checked access to its values.
 * JsonDocument owns the parsed tree; JsonNode is a light cursor holding a pointer into that tree
 * plus the file name and path, so the document must outlive and stay in place under its nodes.
 * Each step down extends the path, and each typed read tests the value's type before fetching it.
 * Faults in a value go through Fail, which puts file and path into the error.
 */
#include "data/json_reader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace hs {

namespace {

// The deepest nesting of arrays and objects in `text`, counted outside strings; stops
// counting once past `limit`.
int NestingDepth(std::string_view text, int limit) {
  // For [[1],{}] the depth runs 1, 2, 1, 2, 1, 0 and the result is 2. Brackets are not matched by
  // kind, as bad syntax is left to the parser.
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) break;
    } else if (c == ']' || c == '}') --depth;
  }
  return deepest;
}

// The library's message quotes what it last read, which may be long and hold line breaks
// or broken UTF-8: the content error shows it as one short line.
std::string OneShortLine(std::string_view text, size_t maxBytes = 300) {
  std::string out;
  for (size_t i = 0; i < text.size() && out.size() < maxBytes; ++i) {
    // Made unsigned because a plain char may be negative, which would put bytes from 0x80 up in
    // the control range.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7f) out += ' ';
    else if (c < 0x80) out += static_cast<char>(c);
    else out += '?';
  }
  // One byte is written per byte read, so a shorter result means the text was cut. The dots come
  // on top of `maxBytes`.
  if (out.size() < text.size()) out += "...";
  return out;
}

// A fault quotes names and keys of the file, which may hold line breaks or run long: the
// error stays one line (control characters become spaces) of at most `maxBytes`, cut
// between whole UTF-8 characters.
std::string OneLine(std::string text, size_t maxBytes = 400) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  if (text.size() > maxBytes) {
    // Leaves room for the three dots, so `maxBytes` must be at least 3. The cut then moves back
    // off continuation bytes (10xxxxxx): if byte 397 lies inside a character starting at 396, the
    // text ends before 396.
    size_t cut = maxBytes - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text = text.substr(0, cut) + "...";
  }
  return text;
}

}  // namespace

// Both limits are tested before the library builds a tree. Exactly kMaxDepth levels pass; the
// count stops one level beyond.
nlohmann::json JsonNode::Parse(std::string_view text, const std::string& shownName) {
  if (text.size() > kMaxFileBytes)
    throw ContentError(shownName + ": too large (" + std::to_string(text.size()) + " bytes; at most " +
                       std::to_string(kMaxFileBytes) + ")");
  if (NestingDepth(text, kMaxDepth) > kMaxDepth)
    throw ContentError(shownName + ": nested deeper than " + std::to_string(kMaxDepth) + " levels");
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // Bad syntax, a number beyond the double range, invalid UTF-8 in a string: every
    // error of the library is a content error of this file.
    throw ContentError(shownName + ": not valid JSON (" + OneShortLine(e.what()) + ")");
  }
}

nlohmann::json JsonNode::LoadFile(const std::filesystem::path& file, const std::string& shownName) {
  std::error_code ec;
  // The error-code form does not throw. If the size cannot be had, the open below reports an
  // unreadable file, and Parse tests the size again on the bytes actually read.
  const auto size = std::filesystem::file_size(file, ec);
  if (!ec && size > kMaxFileBytes)
    throw ContentError(shownName + ": too large (" + std::to_string(size) + " bytes; at most " +
                       std::to_string(kMaxFileBytes) + ")");
  // Binary mode keeps the bytes as they are, without line-end translation.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(shownName + ": cannot be read (" + file.string() + ")");
  std::stringstream buf;
  buf << in.rdbuf();
  return Parse(buf.str(), shownName);
}

// Relies on doc_ being declared before name_: members are initialised in that order, so LoadFile
// sees the name before it is moved away.
JsonDocument::JsonDocument(const std::filesystem::path& file, std::string shownName)
    : doc_(JsonNode::LoadFile(file, shownName)), name_(std::move(shownName)) {}

// The root has an empty path and is shown as "/". The whole message is made one line, since the
// path contains keys from the file.
void JsonNode::Fail(const std::string& fault) const {
  throw ContentError(OneLine(file_ + ": " + (path_.empty() ? "/" : path_) + ": " + fault));
}

std::string JsonNode::Describe(const nlohmann::json& v) {
  // Never dumps a whole array or object: the value may be large or deeply nested.
  if (v.is_object()) return v.empty() ? "{}" : "an object of " + std::to_string(v.size()) + " members";
  if (v.is_array()) return v.empty() ? "[]" : "an array of " + std::to_string(v.size()) + " elements";
  // The replace handler puts a substitute for invalid UTF-8, where the library's default would
  // throw its own exception in the middle of reporting a fault.
  std::string s = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (s.size() > 40) {
    // 37 bytes plus three dots keep the description within 40.
    size_t cut = 37;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 characters
    s = s.substr(0, cut) + "...";
  }
  return s;
}

// False for a value that is not an object, instead of a fault. A member set to null counts as
// present.
bool JsonNode::Has(const std::string& key) const { return value_->is_object() && value_->contains(key); }

JsonNode JsonNode::operator[](const std::string& key) const {
  if (!value_->is_object()) Fail("expected an object, got " + Describe(*value_));
  auto it = value_->find(key);
  if (it == value_->end()) Fail("missing member \"" + key + "\"");
  // The new node refers to the value inside the tree, not to a copy. From /good/3, the key
  // hirePrice gives /good/3/hirePrice.
  return JsonNode(*it, file_, path_ + "/" + key);
}

JsonNode JsonNode::operator[](size_t index) const {
  if (!value_->is_array()) Fail("expected an array, got " + Describe(*value_));
  // Tested here because the library's own [] does not check the index of a const array.
  if (index >= value_->size()) Fail("missing element " + std::to_string(index));
  return JsonNode((*value_)[index], file_, path_ + "/" + std::to_string(index));
}

size_t JsonNode::Size() const {
  // The library also gives a size for other values, such as 1 for a number, so the array test must
  // come first.
  if (!value_->is_array()) Fail("expected an array, got " + Describe(*value_));
  return value_->size();
}

// Goes through operator[] so that each element carries its own index in its path. An empty array
// gives an empty list; callers that need an entry test for it themselves.
std::vector<JsonNode> JsonNode::Elements() const {
  std::vector<JsonNode> out;
  const size_t n = Size();
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) out.push_back((*this)[i]);
  return out;
}

std::vector<std::string> JsonNode::Keys() const {
  if (!value_->is_object()) Fail("expected an object, got " + Describe(*value_));
  std::vector<std::string> keys;
  for (auto it = value_->begin(); it != value_->end(); ++it) keys.push_back(it.key());
  return keys;
}

std::string JsonNode::String() const {
  if (!value_->is_string()) Fail("expected a text, got " + Describe(*value_));
  return value_->get<std::string>();
}

double JsonNode::Number() const {
  if (!value_->is_number()) Fail("expected a number, got " + Describe(*value_));
  const double d = value_->get<double>();
  if (!std::isfinite(d)) Fail("expected a finite number");
  return d;
}

// Judges the value, not its spelling: 3.0 is read as 3, while 3.5 and 2147483648 are refused. A
// double holds each int32 exactly, and the range test must precede the cast, which is undefined
// for values outside it.
int32_t JsonNode::Int() const {
  if (!value_->is_number()) Fail("expected a whole number, got " + Describe(*value_));
  const double d = value_->get<double>();
  if (d != std::floor(d) || d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max())
    Fail("expected a whole number in 32-bit range, got " + Describe(*value_));
  return static_cast<int32_t>(d);
}

float JsonNode::Float() const {
  const double d = Number();
  // Tested before narrowing: 1e39 is a fine double but beyond the float range.
  if (std::fabs(d) > std::numeric_limits<float>::max()) Fail("number out of float range");
  return static_cast<float>(d);
}

bool JsonNode::Bool() const {
  // The numbers 0 and 1 are not taken as truth values.
  if (!value_->is_boolean()) Fail("expected true or false, got " + Describe(*value_));
  return value_->get<bool>();
}

// The readers with a fallback use it only when the member is absent. A member that is present with
// the wrong type, null included, still fails at its own path.
std::string JsonNode::String(const std::string& key, const std::string& fallback) const {
  return Has(key) ? (*this)[key].String() : fallback;
}
double JsonNode::Number(const std::string& key, double fallback) const {
  return Has(key) ? (*this)[key].Number() : fallback;
}
int32_t JsonNode::Int(const std::string& key, int32_t fallback) const {
  return Has(key) ? (*this)[key].Int() : fallback;
}
float JsonNode::Float(const std::string& key, float fallback) const {
  return Has(key) ? (*this)[key].Float() : fallback;
}
bool JsonNode::Bool(const std::string& key, bool fallback) const {
  return Has(key) ? (*this)[key].Bool() : fallback;
}

}  // namespace hs
