// What every bomb's explosion shares: the scenery its blast reaches and the bang itself.
#pragma once

// The scenery around (x, y, z) within the blast: its depth rows widened by 10, its half width by
// 30, its height within 20; each piece takes setAttacked(power, 0, flip).
void blastScenery(int x, int y, int z, char power, char flip);

// The explosion drawn at (x, y) on `row` (item frames 461 on, 11 frames of 2 ticks) and its sound.
void bang(int x, int y, int row);
