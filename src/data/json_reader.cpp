#include "data/json_reader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace hs {

nlohmann::json JsonNode::LoadFile(const std::filesystem::path& file, const std::string& shownName) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(shownName + ": cannot be read (" + file.string() + ")");
  std::stringstream buf;
  buf << in.rdbuf();
  try {
    return nlohmann::json::parse(buf.str());
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(shownName + ": not valid JSON (" + e.what() + ")");
  }
}

JsonDocument::JsonDocument(const std::filesystem::path& file, std::string shownName)
    : doc_(JsonNode::LoadFile(file, shownName)), name_(std::move(shownName)) {}

void JsonNode::Fail(const std::string& fault) const {
  throw ContentError(file_ + ": " + (path_.empty() ? "/" : path_) + ": " + fault);
}

std::string JsonNode::Describe(const nlohmann::json& v) {
  std::string s = v.dump();
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

bool JsonNode::Has(const std::string& key) const { return value_->is_object() && value_->contains(key); }

JsonNode JsonNode::operator[](const std::string& key) const {
  if (!value_->is_object()) Fail("expected an object, got " + Describe(*value_));
  auto it = value_->find(key);
  if (it == value_->end()) Fail("missing member \"" + key + "\"");
  return JsonNode(*it, file_, path_ + "/" + key);
}

JsonNode JsonNode::operator[](size_t index) const {
  if (!value_->is_array()) Fail("expected an array, got " + Describe(*value_));
  if (index >= value_->size()) Fail("missing element " + std::to_string(index));
  return JsonNode((*value_)[index], file_, path_ + "/" + std::to_string(index));
}

size_t JsonNode::Size() const {
  if (!value_->is_array()) Fail("expected an array, got " + Describe(*value_));
  return value_->size();
}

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

int32_t JsonNode::Int() const {
  if (!value_->is_number()) Fail("expected a whole number, got " + Describe(*value_));
  const double d = value_->get<double>();
  if (d != std::floor(d) || d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max())
    Fail("expected a whole number in 32-bit range, got " + Describe(*value_));
  return static_cast<int32_t>(d);
}

float JsonNode::Float() const {
  const double d = Number();
  if (std::fabs(d) > std::numeric_limits<float>::max()) Fail("number out of float range");
  return static_cast<float>(d);
}

bool JsonNode::Bool() const {
  if (!value_->is_boolean()) Fail("expected true or false, got " + Describe(*value_));
  return value_->get<bool>();
}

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
