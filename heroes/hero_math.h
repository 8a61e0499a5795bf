// Integer helpers of the hero and enemy state code, where the rounding of the original matters.
#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>

// An 8.8 position to pixels: an arithmetic shift, so it rounds towards minus infinity.
constexpr int asr8(int fixed) { return fixed >> 8; }

// A division that truncates towards zero, as the states' own arithmetic does (-3 / 2 is -1,
// where asr8-style flooring would give -2).
constexpr int truncDiv(int a, int b) { return a / b; }

// Motion and frame tables are indexed by tick counters that can outrun them: the index is held
// to the table, so a long state repeats its last entry instead of reading past the end.
// Any indexable table with a size: plain arrays and std::array alike.
template <class Table>
constexpr const auto& at(const Table& table, int i) {
  const std::size_t n = std::size(table);
  if (i < 0) return table[0];
  if (static_cast<std::size_t>(i) >= n) return table[n - 1];
  return table[static_cast<std::size_t>(i)];
}

// A fall table ends in zero steps; from its first trailing zero on (and past its end) a fall
// keeps the table's last non-zero step as its terminal speed instead of hanging in the air.
template <class Table>
constexpr auto fallStep(const Table& table, int i) {
  using T = std::remove_cv_t<std::remove_reference_t<decltype(table[0])>>;
  std::size_t last = std::size(table);
  while (last > 0 && table[last - 1] == 0) --last;
  if (last == 0) return T{};
  if (i < 0) return T{table[0]};
  if (static_cast<std::size_t>(i) >= last) return T{table[last - 1]};
  return T{table[static_cast<std::size_t>(i)]};
}
