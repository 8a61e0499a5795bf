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

// A table of N entries that are 0 except the runs given: each run's values from its first index on.
struct TableRun {
  int first;
  std::initializer_list<short> values;
};
template <std::size_t N>
constexpr std::array<short, N> runsTable(std::initializer_list<TableRun> runs) {
  std::array<short, N> t{};
  for (const TableRun& r : runs) {
    std::size_t i = static_cast<std::size_t>(r.first);
    for (short v : r.values) t[i++] = v;
  }
  return t;
}

// A table of N entries computed by f(index).
template <std::size_t N, class F>
constexpr std::array<short, N> generatedTable(F f) {
  std::array<short, N> t{};
  for (std::size_t i = 0; i < N; ++i) t[i] = static_cast<short>(f(static_cast<int>(i)));
  return t;
}

// The step of one axis toward a point: -speed, +speed, or 0 once there.
constexpr int stepToward(int from, int to, int speed) { return to < from ? -speed : (to > from ? speed : 0); }
