// Reading an enumeration member by its name from content, with the fault at the node.
#pragma once
#include <span>
#include <string>

#include "data/enum_names.h"
#include "data/json_reader.h"

namespace hs {

template <class E>
E ReadEnum(const JsonNode& n, std::span<const EnumName<E>> table) {
  const std::string s = n.String();
  if (auto v = ValueIn(table, s)) return *v;
  n.Fail("unknown value \"" + s + "\"");
}

// The same, naming what the value is ("unknown item type \"X\"").
template <class E>
E ReadEnum(const JsonNode& n, std::span<const EnumName<E>> table, const char* what) {
  const std::string s = n.String();
  if (auto v = ValueIn(table, s)) return *v;
  n.Fail("unknown " + std::string(what) + " \"" + s + "\"");
}

}  // namespace hs
