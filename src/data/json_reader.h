// Reading authored JSON content with precise faults: every read knows its JSON path, and
// a fault raises ContentError naming the file, the path and what is wrong, e.g.
//   data/heroes.json: /good/3/hirePrice: expected a number, got "ten"
#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace hs {

class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A read-only view of one JSON value at a known path inside a known file.
class JsonNode {
 public:
  JsonNode(const nlohmann::json& value, std::string file, std::string path)
      : value_(&value), file_(std::move(file)), path_(std::move(path)) {}

  // Parses a whole file; a missing file, one larger than kMaxFileBytes, bad JSON, a number
  // beyond the double range or nesting deeper than kMaxDepth raises ContentError naming
  // `shownName`.
  static nlohmann::json LoadFile(const std::filesystem::path& file, const std::string& shownName);
  // The same checks for a text already in memory.
  static nlohmann::json Parse(std::string_view text, const std::string& shownName);

  static constexpr size_t kMaxFileBytes = 16u << 20;
  static constexpr int kMaxDepth = 64;

  const nlohmann::json& raw() const { return *value_; }
  const std::string& path() const { return path_; }
  const std::string& file() const { return file_; }
  bool Has(const std::string& key) const;

  JsonNode operator[](const std::string& key) const;  // required member
  JsonNode operator[](size_t index) const;            // required element
  size_t Size() const;                                // of an array
  std::vector<JsonNode> Elements() const;             // of an array
  std::vector<std::string> Keys() const;              // of an object, in file order

  std::string String() const;
  std::string String(const std::string& key, const std::string& fallback) const;
  double Number() const;
  double Number(const std::string& key, double fallback) const;
  int32_t Int() const;  // a whole number in int32 range
  int32_t Int(const std::string& key, int32_t fallback) const;
  float Float() const;  // a number in float range, rounded to the nearest float
  float Float(const std::string& key, float fallback) const;
  bool Bool() const;
  bool Bool(const std::string& key, bool fallback) const;

  // Raises a ContentError at this node's path.
  [[noreturn]] void Fail(const std::string& fault) const;

 private:
  static std::string Describe(const nlohmann::json& v);
  const nlohmann::json* value_;
  std::string file_;
  std::string path_;
};

// A JSON document and its root node.
class JsonDocument {
 public:
  JsonDocument(const std::filesystem::path& file, std::string shownName);
  JsonNode root() const { return JsonNode(doc_, name_, ""); }

 private:
  nlohmann::json doc_;
  std::string name_;
};

}  // namespace hs
