// Motion and frame tables of the enemy states: constant arrays with exactly the entries their
// states read, read through the clamped at() of hero_math.h.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <utility>

// A table of N entries that are 0 except the (index, value) pairs given.
template <std::size_t N>
constexpr std::array<short, N> sparseTable(std::initializer_list<std::pair<int, short>> entries) {
  std::array<short, N> t{};
  for (const auto& [i, v] : entries) t[static_cast<std::size_t>(i)] = v;
  return t;
}
