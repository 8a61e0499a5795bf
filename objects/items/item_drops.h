// What a beaten enemy leaves behind: one item now and then, otherwise its gems.
#pragma once

// Offsets around the drop point for the extra gems.
inline constexpr signed char PopX[8] = {-5, 3, -3, 5, -2, 2, 1, -1};
inline constexpr signed char PopY[8] = {4, 5, -4, 3, -1, 1, -5, 3};

// Appends the drop for an enemy beaten at (x, y) that carried `gems` to ItemList.
void processItemCreate(int x, int y, int gems);
