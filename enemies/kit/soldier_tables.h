// The reaction tables of the soldiers of enemy frame set 1: frames and motion of the flinch, the
// knock-backs and knock-downs, the throws, the knee and the stand-ups.
#pragma once

#include <array>

#include "enemies/kit/motion_table.h"

namespace soldier {

// Drawn frames of state 50, one for each StateTime; repeats hold a picture, as 80 does from tick 7
// to 16.
constexpr std::array<short, 30> ActEnemyHITSMALL = {75, 76, 76, 76, 77, 78, 79, 80, 80, 80, 80, 80, 80, 80, 80,
                                                    80, 80, 81, 81, 81, 81, 82, 82, 82, 83, 84, 85, 86, 87, 88};
// Whole pixels away from the facing. backwards() scales them to 8.8 and gives the sign: the 11 at
// tick 8 becomes 2816 with Flip 1 and -2816 with Flip 0.
constexpr std::array<short, 20> MovxEnemyATTACKED3LV1 = {0, 0, 2, 5, 9, 5, 3, 6, 11, 5, 5, 5, 7, 4, 5, 4, 3, 5, 0, 0};
// Height gained in each tick. The body stays down for four ticks, leaps 19 at tick 4 and is 27 up
// after tick 8, then sinks.
constexpr std::array<short, 20> MovyEnemyATTACKED3LV1 = {0,  0,  0,  0, 19, 3,  2,  2,  1,  -1,
                                                         -1, -2, 0, -4, -5, -5, -7, -2, -3, -4};
// The two entries of -2 pull the body toward its facing before it is driven back.
constexpr std::array<short, 30> MovxEnemyATTACKED3LV2 = {0, -2, -2, 4, 4, 5, 5, 5, 7, 1, 3, 4, 4, 6, 4,
                                                         3, 3,  3,  8, 2, 3, 2, 2, 0, 1, 4, 2, 7, 8, 6};
constexpr std::array<short, 30> MovyEnemyATTACKED3LV2 = {0,  0,  2,  5,  4,  4,  5,  4,  3,  2,  4,  0, 0, 1, 0,
                                                         -1, -2, -1, -5, -4, -1, -4, -5, -2, -2, -4, -1, 0, 3, -4};
// Unlike the knock-back tables, state 70 applies these steps toward the facing.
constexpr std::array<short, 22> MovxEnemyATTACKED5 = {0, 1, 2, 4, 5, 3, 8, 10, 4, 12, 5, 11, 7, 6, 4, 10, 9, 6, 10, 12, 12, 1};
constexpr std::array<short, 22> MovyEnemyATTACKED5 = {0,  0,  0,  25, 5,  0,  0,  2,  -2, 0,  1,
                                                      -4, -2, -3, -5, -2, -1, 1, -3, 0,  -6, -7};
// Pairs of tick and step. The size of 112 covers StateTime 0 to 111, the tick on which state 71
// recovers.
constexpr auto MovxEnemyATTACKED6 = sparseTable<112>(
    {{7, -1},  {8, -1},  {11, 1},  {12, 4},  {13, 8},  {14, 10}, {15, 16}, {16, 14}, {17, 11}, {18, 8},
     {19, 13}, {20, 6},  {21, 6},  {22, 8},  {23, 3},  {24, 5},  {25, 4},  {26, 2},  {27, 2},  {28, 2},
     {30, 4},  {31, 1},  {33, 1},  {35, 1},  {37, 1},  {43, 2},  {45, -1}, {48, 3},  {50, 2},  {53, -2},
     {54, 3},  {56, -1}, {58, -1}, {59, -2}, {88, 1},  {90, 1},  {93, 1},  {94, -2}, {95, 1},  {96, -1},
     {97, 1},  {98, 1},  {99, 1},  {101, 1}, {102, 1}, {103, 3}, {104, 2}, {105, 2}});
constexpr std::array<short, 23> MovxEnemyATTACKED9 = {0, 0, 0, 2, 3, 3, 3, 0, 4, 2, 5, 6, 7, 2, 0, 6, 3, 1, 2, 3, 1, 0, 2};
constexpr std::array<short, 23> MovyEnemyATTACKED9 = {0,  0,  0,  2,  3,  4,  5,  2,  1,  2,  1, 2,
                                                      -1, -1, -1, 0, -4, -2, -3, -6, -4, -2, -3};
// Opens on 521, the frame that state 80 holds, so the knee starts from the held pose.
constexpr std::array<short, 33> ActEnemyCATCHMIDDLEATTACK = {
    521, 522, 523, 523, 524, 524, 525, 526, 527, 528, 529, 529, 529, 529, 529, 530, 530,
    530, 530, 530, 530, 530, 530, 503, 531, 532, 533, 534, 534, 535, 536, 537, 537};
// Counts up from 970 to 1033 and holds that frame over ticks 63 to 69.
constexpr std::array<short, 70> ActEnemyATTACKED3LV1STANDUP = [] {
  std::array<short, 70> t{};
  for (int i = 0; i < 70; ++i) t[static_cast<std::size_t>(i)] = static_cast<short>(970 + (i < 63 ? i : 63));
  return t;
}();
constexpr auto MovxEnemyATTACKED3LV1STANDUP = sparseTable<70>(
    {{0, 1},  {2, 1},  {3, 1},  {4, 1},  {6, -1}, {32, -1}, {35, 1}, {36, 2}, {42, 1}, {43, 1}, {44, -1},
     {45, 1}, {46, 1}, {48, 1}, {49, 1}, {51, 1}, {52, 1},  {53, 1}, {55, 1}, {56, 1}, {57, 1}, {58, 1}});
// Shared by stand-up 184 and dying. Dying ends at tick 100, so it uses only the first four pairs,
// a slide of 8 pixels; the steps from 114 on belong to the stand-up alone.
constexpr auto MovxEnemyATTACKED3LV2STANDUP = sparseTable<121>(
    {{0, 2}, {1, 2}, {3, 3}, {4, 1}, {114, -2}, {115, -1}, {116, -3}, {117, -3}, {118, 1}, {120, -6}});
constexpr auto MovxEnemyATTACKED5STANDUP = sparseTable<83>(
    {{0, 1},  {2, 1},  {3, 9},  {5, 1},  {6, 4},  {7, 1},  {8, 3},  {9, 1},  {11, 1}, {12, 1},
     {13, 1}, {14, 1}, {15, 1}, {16, 1}, {68, 1}, {69, -1}, {70, -1}, {73, -1}, {75, -1}, {76, -1},
     {77, -1}, {78, -2}, {79, -2}, {80, -4}, {81, -2}, {82, -2}});
// The step at 108 falls on the tick that recovers, so shortening the table would change the last
// move.
constexpr auto MovxEnemyATTACKED9STANDUP = sparseTable<109>(
    {{1, 1}, {3, 4}, {4, 1}, {5, 3}, {7, 2}, {8, 2}, {9, 2}, {100, -4}, {102, -1}, {103, -1}, {104, -3},
     {105, -4}, {108, -6}});

}  // namespace soldier
