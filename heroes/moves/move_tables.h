// The motion tables of the heroes' jumps and falls. Heights are whole pixels added to z per tick;
// frames index the hero's frame set. Hero 2's frame tables are hero 1's shifted by five frames,
// its height tables are hero 1's.
#pragma once

#include <array>
#include <cstdint>

namespace hero_tables {

// The result is built by value at compile time, so the constexpr tables below can be initialised
// from it. T is deduced from both arguments, which is why callers pass short{5}: a plain 5 is an
// int and would not match a table of shorts.
template <class T, std::size_t N>
inline constexpr std::array<T, N> shifted(const std::array<T, N>& table, T by)
{
    std::array<T, N> out{};
    // The sum is promoted to int, so the cast brings it back to the table's type.
    for (std::size_t i = 0; i < N; ++i) out[i] = static_cast<T>(table[i] + by);
    return out;
}

}  // namespace hero_tables

inline constexpr std::array<short, 32> ActCPUJUMP = {148, 149, 150, 151, 152, 153, 153, 154, 154, 155, 155,
                                              156, 156, 157, 157, 158, 158, 158, 157, 157, 156, 156,
                                              155, 155, 154, 154, 153, 153, 152, 151, 150, 150};
inline constexpr std::array<short, 32> ActFANJUMP = hero_tables::shifted(ActCPUJUMP, short{5});

// Rises 48 pixels by tick 15 and loses the same 48 by tick 31, so over level ground the arc ends
// at its starting height. jump() tests for landing from tick 21, when the hero is still 39 pixels
// up, which lets it land on higher ground.
inline constexpr std::array<int8_t, 32> ActCPUJUMPZ = {0, 0, 5,  4, 6,  6,  3,  5,  2,  4,  2,  2,  2,  3,  0,  4,
                                                0, 0, -4, 0, -3, -2, -2, -2, -4, -2, -5, -3, -6, -6, -4, -5};
// A reference, not a copy: editing hero 1's heights changes hero 2's as well.
inline constexpr auto& ActFANJUMPZ = ActCPUJUMPZ;

// The shoes' jump rises to 83 pixels and ends 7 pixels above where it started.
inline constexpr std::array<int8_t, 32> ActCPUJUMPHIGHZ = {0, 7, 8,  8, 7,  7,  7,  6,  6,  5,  5,  4,  5,  4,  0,  4,
                                                    0, 0, -4, 0, -3, -4, -5, -5, -6, -6, -7, -7, -7, -8, -7, -7};
inline constexpr auto& ActFANJUMPHIGHZ = ActCPUJUMPHIGHZ;

// Starts at 6 because the plain jump's last step is 5, so the speed carries on smoothly into the
// descent. It gains a pixel per tick up to 30 at index 24.
inline constexpr std::array<int8_t, 28> ActCPUJUMPFALLZ = {-6,  -7,  -8,  -9,  -10, -11, -12, -13, -14, -15,
                                                    -16, -17, -18, -19, -20, -21, -22, -23, -24, -25,
                                                    -26, -27, -28, -29, -30, 0,   0,   0};
inline constexpr auto& ActFANJUMPFALLZ = ActCPUJUMPFALLZ;

// Starts from rest: the step at FallCount n is n + 1 pixels, so ten ticks drop 55. Both fall() and
// fallZ() read this table.
inline constexpr std::array<int8_t, 36> ActCPUFALLZ = {-1,  -2,  -3,  -4,  -5,  -6,  -7,  -8,  -9,  -10, -11, -12,
                                                -13, -14, -15, -16, -17, -18, -19, -20, -21, -22, -23, -24,
                                                -25, -26, -27, -28, -29, -30, -31, -32, -33, -34, -35, 0};
inline constexpr auto& ActFANFALLZ = ActCPUFALLZ;

// Some frame numbers are skipped, such as 279 and 281, so a base plus the tick would not do here
// as it does for the long jump.
inline constexpr std::array<short, 31> ActCPUSHORTRUNJUMP = {266, 267, 268, 269, 270, 271, 272, 273, 274, 275, 276,
                                                      277, 278, 280, 282, 284, 285, 286, 288, 289, 290, 292,
                                                      293, 294, 296, 297, 298, 300, 301, 303, 304};
inline constexpr std::array<short, 31> ActFANSHORTRUNJUMP = hero_tables::shifted(ActCPUSHORTRUNJUMP, short{5});

// Lift-off is at tick 5, the tick on which runJump() starts moving the hero forward. The arc peaks
// at 22 pixels on tick 16 and is back to 0 on tick 30, when the fall state takes over.
inline constexpr std::array<int8_t, 32> ActCPUSHORTRUNJUMPZ = {0, 0, 0, 0,  0, 3,  3,  3,  3,  2,  2,  1,  2,  1,  1,  0,
                                                        1, 0, 0, -1, 0, -1, -1, -2, -1, -2, -2, -3, -3, -3, -3, 0};
inline constexpr auto& ActFANSHORTRUNJUMPZ = ActCPUSHORTRUNJUMPZ;

// Opens with the 3 pixels per tick on which the short jump's arc ends.
inline constexpr std::array<int8_t, 52> ActCPUSHORTRUNJUMPFALLZ = {
    -3,  -4,  -4,  -4,  -5,  -5,  -5,  -5,  -5,  -6,  -6,  -7,  -6,  -7,  -7,  -7,  -8,  -8,
    -8,  -8,  -9,  -9,  -9,  -9,  -10, -10, -10, -11, -10, -11, -12, -11, -12, -12, -12, -13,
    -12, -13, -14, -13, -14, -14, -14, -15, -15, -15, -15, -16, -16, -16, -16, 0};
inline constexpr auto& ActFANSHORTRUNJUMPFALLZ = ActCPUSHORTRUNJUMPFALLZ;

inline constexpr std::array<int8_t, 48> ActCPULONGRUNJUMPFALLZ = {
    -4,  -4, -4,  -5,  -4,  -5,  -5,  -5,  -5,  -6,  -6,  -6,  -6,  -6,  -7,  -7,
    -7,  -7, -8,  -7,  -8,  -8,  -9,  -8,  -9,  -9,  -9,  -10, -9,  -10, -10, -10,
    -11, -10, -11, -11, -12, -11, -12, -12, -12, -12, -13, -12, -13, -14, -13, 0};
inline constexpr auto& ActFANLONGRUNJUMPFALLZ = ActCPULONGRUNJUMPFALLZ;

// The slide of the short run jump's landing, in pixels per tick.
inline constexpr std::array<int8_t, 18> MovCPUSHORTRUNJUMPEND = {0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
inline constexpr auto& MovFANSHORTRUNJUMPEND = MovCPUSHORTRUNJUMPEND;

// Frame 340 covers entries 1 to 8, the same ticks that carry the hitting value 3 in the attribute
// table below.
inline constexpr std::array<short, 32> ActCPUJUMPMOVEATTACK = {339, 340, 340, 340, 340, 340, 340, 340, 340, 341, 342,
                                                        343, 344, 345, 346, 346, 346, 346, 346, 346, 346, 346,
                                                        346, 346, 346, 346, 346, 346, 346, 346, 346, 346};
inline constexpr std::array<short, 32> ActFANJUMPMOVEATTACK = hero_tables::shifted(ActCPUJUMPMOVEATTACK, short{5});
// A press saved during the jump enters jumpFall() with AttackCount 6, so it hits on counts 6, 7
// and 8. A press made in the descent sets 6 and is counted up in the same tick, leaving 7 and 8.
inline constexpr std::array<char, 32> AtrCPUJUMPMOVEATTACK = {1, 3, 3, 3, 3, 3, 3, 3, 3, 1, 1, 1, 1, 1, 1, 1,
                                                       1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
inline constexpr auto& AtrFANJUMPMOVEATTACK = AtrCPUJUMPMOVEATTACK;
// Seven ticks of wind-up come before the hitting value 3, which holds for entries 7 to 13.
inline constexpr std::array<char, 16> AtrCPUJUMPATTACK = {1, 1, 1, 1, 1, 1, 1, 3, 3, 3, 3, 3, 3, 3, 0, 0};
inline constexpr auto& AtrFANJUMPATTACK = AtrCPUJUMPATTACK;
