// Member names of the game's enumerations: the prefixes of saved keys ("GoodKnight" +
// "Level") and the words the content files use. Each enumeration keeps one table of
// {value, name} pairs; these helpers look names up both ways.
#pragma once
#include <optional>
#include <span>
#include <string_view>

namespace hs {

template <class E>
struct EnumName {
  E value;
  std::string_view name;
};

// The member name of `value`, or "None" when the table has no such member.
template <class E>
std::string_view NameIn(std::span<const EnumName<E>> table, E value) {
  for (const auto& e : table)
    if (e.value == value) return e.name;
  return "None";
}

template <class E>
std::optional<E> ValueIn(std::span<const EnumName<E>> table, std::string_view name) {
  for (const auto& e : table)
    if (e.name == name) return e.value;
  return std::nullopt;
}

}  // namespace hs
