/*
 * Animates the floor and background of a boss arena. A number written into floorCommand starts a
 * sequence that process() carries on alone: 1, 2 or 3 sets the column offsets and a quake, 4
 * shivers them, and 5 eases them to 0 and returns to rest. Plates sharing a column move together,
 * since show() adds the column's offset to each. Building the object also places four hopping
 * groups in EffectList and replaces everything in BackList, while the background strip scrolls
 * independently of the floor.
 */
#include "bosses/boss1_arena.h"

#include <algorithm>
#include <iterator>

#include "engine/actors/process_lists.h"
#include "engine/system/run_settings.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "world/effects/quake.h"
#include "objects/items/item_base.h"
#include "objects/terrain/breakables.h"

namespace {

constexpr int kScenery = 14;
constexpr unsigned char kMineKind = 33;
constexpr char kMineBlast = 20;

// How far each of the 42 columns is thrown up, one row for command 1 and one for command 2. The
// plates' column numbers run from 0 to 41 to match.
constexpr char BadakZ[2][42] = {
    {3, 7, 5, 6, 8, 1, 8, 5, 7, 8, 6, 4, 6, 9, 5, 8, 3, 9, 8, 9, 5, 3, 6, 7, 8, 4, 2, 1, 6, 7, 8, 1, 2, 8, 5, 1, 7, 5, 7, 8, 7, 8},
    {5, 4, 6, 3, 12, 9, 4, 2, 8, 22, 1, 8, 7, 20, 5, 6, 6, 16, 8, 10, 8, 7, 7, 5, 2, 1, 2, 3, 8, 7, 6, 4, 2, 13, 3, 1, 4, 5, 4, 4, 3, 2},
};
// Row gaps, added from the lowest row upwards: starting at 84 the rows lie at 84, 75, 63, 48, 33
// and 18.
constexpr int Space[6] = {-15, -15, -15, -15, -12, -9};
// The last entry of each hop row and of MOVX is 0, so a group comes to rest exactly where it
// started.
constexpr int MOVY[2][12] = {{6, 5, 6, 4, 5, 4, 5, 3, 2, 0, 1, 0}, {8, 8, 7, 7, 8, 6, 8, 6, 4, 2, 1, 0}};
constexpr int MOVX[12] = {-1, 0, 1, 0, -1, 0, 1, 0, -1, 0, 1, 0};

struct Plate {
  int sprite, x, y, column;
};
constexpr Plate kPlates[] = {
    {0, 286, 280, 0},   {1, 330, 280, 0},   {2, 254, 280, 1},   {3, 202, 280, 2},   {4, 246, 280, 2},
    {5, 270, 295, 3},   {6, 167, 280, 4},   {7, 200, 280, 4},   {8, 114, 280, 5},   {9, 178, 284, 5},
    {10, 216, 311, 6},  {11, 213, 321, 7},  {12, 271, 321, 7},  {13, 170, 326, 8},  {14, 201, 335, 9},
    {15, 196, 345, 10}, {16, 54, 280, 11},  {17, 94, 280, 11},  {18, 0, 280, 12},   {19, 36, 280, 12},
    {20, 64, 318, 13},  {21, 71, 315, 14},  {22, 121, 294, 15}, {23, 0, 288, 16},   {24, 36, 302, 16},
    {25, 0, 335, 17},   {26, 72, 337, 18},  {27, 39, 340, 19},  {28, 0, 345, 20},   {29, 42, 346, 20},
    {31, 165, 334, 21}, {32, 19, 358, 22},  {33, 67, 358, 22},  {34, 70, 370, 23},  {35, 9, 371, 24},
    {36, 54, 370, 24},  {37, 0, 372, 25},   {38, 37, 381, 25},  {39, 107, 355, 26}, {40, 164, 355, 26},
    {41, 319, 281, 27}, {42, 373, 280, 27}, {43, 428, 280, 27}, {44, 423, 301, 28}, {45, 422, 313, 29},
    {46, 378, 303, 30}, {47, 378, 318, 31}, {49, 309, 325, 32}, {50, 367, 321, 32}, {51, 403, 343, 32},
    {52, 451, 382, 33}, {53, 369, 354, 34}, {54, 422, 373, 34}, {55, 295, 334, 35}, {56, 345, 345, 35},
    {57, 383, 365, 35}, {58, 257, 345, 36}, {60, 302, 360, 37}, {61, 319, 381, 38}, {62, 220, 368, 39},
    {63, 244, 386, 39}, {64, 216, 363, 40}, {65, 191, 383, 41}, {96, 134, 342, 19}, {97, 181, 342, 19},
    {98, 388, 336, 8},  {99, 435, 336, 8},
};
static_assert(std::size(kPlates) == 67);

// row picks the hop heights and mirrors the sideways sway; layout only shifts the second and third
// sprites.
struct Group {
  int x, y, pictureY, sprite;
  char row, layout;
};
constexpr Group kGroups[4] = {
    {1, 279, 231, 90, 0, 0}, {-7, 295, 261, 93, 1, 1}, {353, 279, 245, 93, 1, 1}, {417, 279, 231, 90, 0, 0}};

struct Capacitor {
  int x, y, pictureX, pictureY, sprite;
  char item, amount, intact, height, last;
};
constexpr Capacitor kCapacitors[11] = {
    {31, 280, 1, 182, 64, 13, 1, 1, 51, 0},    {23, 296, -7, 211, 64, 14, 1, 1, 51, 0},
    {47, 312, 17, 277, 80, 38, 0, 1, 38, 0},   {95, 280, 65, 232, 72, 33, 3, 1, 51, 0},
    {87, 296, 57, 248, 64, 32, 3, 1, 51, 0},   {319, 280, 289, 232, 72, 38, 2, 1, 51, 0},
    {383, 280, 353, 195, 64, 36, 2, 1, 51, 0}, {447, 280, 417, 182, 64, 22, 1, 1, 51, 0},
    {391, 296, 361, 248, 64, 35, 1, 1, 51, 0}, {455, 296, 425, 248, 72, 34, 2, 1, 51, 0},
    {439, 312, 409, 277, 80, 14, 1, 1, 38, 0},
};

}  // namespace

BackCondenser::BackCondenser(int x, int y, int pictureY, int firstSprite, char row, char layout)
    : PictureY(pictureY), FirstSprite(firstSprite), Row(row), Layout(layout)
{
    X = x;
    Y = y;
}

char BackCondenser::process()
{
    if (State == 4) {
        HopY = MOVY[Row ? 1 : 0][StateCount];
        HopX = Row ? -MOVX[StateCount] : MOVX[StateCount];
        // Entry 11 has just been applied, so the index goes back to 0 before it can pass the end
        // of the tables.
        if (StateCount > 10) {
            StateCount = 0;
            State = 0;
        } else {
            ++StateCount;
        }
    }
    return 1;
}

void BackCondenser::show()
{
    const int y = PictureY - HopY;
    const int raised = Layout ? 1 : 0;
    putSprite(X + HopX, y, kScenery, FirstSprite);
    putSprite(X + (Layout ? 21 : 22) + HopX, y - raised, kScenery, FirstSprite + 1);
    putSprite(X + 42 + HopX, y - raised, kScenery, FirstSprite + 2);
}

Boss1Badak::Boss1Badak()
{
    X = 286;
    Y = 10;
    for (int i = 0; i < 4; ++i) {
        const Group& g = kGroups[i];
        condensers[i] = new BackCondenser(g.x, g.y, g.pictureY, g.sprite, g.row, g.layout);
        EffectList.addActor(condensers[i]);
    }
    // The arena's own capacitors replace whatever scenery the stage had.
    BackList.delList();
    // Each capacitor gets the address of its own flag in this object.
    for (int i = 0; i < 11; ++i) {
        const Capacitor& c = kCapacitors[i];
        BackList.addActor(new ExpCondenser(c.x, c.y, c.pictureX, c.pictureY, static_cast<char>(c.sprite), c.item,
                                           c.amount, c.intact, c.height, c.last, &condenserFlags[i]));
    }
}

char Boss1Badak::process()
{
    switch (floorCommand) {
    case 1:
    case 2:
        // Negative offsets raise the plates, as show() adds them to y.
        for (int i = 0; i < 42; ++i)
            columnLift[i] = -BadakZ[floorCommand - 1][i];
        EffectList.addActor(new EffectQuake(2));
        for (BackCondenser* g : condensers) {
            g->State = 4;
            // The count indexes the hop tables, so a group still hopping starts again from the
            // first entry.
            g->StateCount = 0;
        }
        floorCommand = 4;
        StateCount = 0;
        forEachItem([](ItemBase& item) {
            if (item.kind == kMineKind)
                item.CurState = kMineBlast;
        });
        playSound(77);
        break;
    case 3:
        // Command 3 lifts nothing, so the plates only shiver around their resting places.
        std::fill(std::begin(columnLift), std::end(columnLift), 0);
        EffectList.addActor(new EffectQuake(1));
        floorCommand = 4;
        StateCount = 0;
        playSound(77);
        break;
    case 4:
        // Neighbouring columns move in opposite directions and swap each tick. StateCount runs
        // from 1 to 21 here, an odd number of ticks, so even columns end 2 higher and odd ones 2
        // lower than they began.
        for (int i = 0; i < 42; ++i)
            columnLift[i] += (i % 2 == 0) == (StateCount % 2 == 1) ? -2 : 2;
        if (StateCount > 20) {
            floorCommand = 5;
            StateCount = 0;
        }
        break;
    case 5:
        // Every second tick the plates sink, faster as time goes on, and min() stops them at 0. A
        // column thrown up 22 enters at -20, reaches -17 at count 6, -9 at 14 and 0 at 20.
        if (StateCount % 2 == 0)
            for (int& lift : columnLift)
                lift = std::min(lift + StateCount / 8 + 1, 0);
        if (std::all_of(std::begin(columnLift), std::end(columnLift), [](int v) { return v == 0; }))
            floorCommand = 0;
        break;
    default:
        break;
    }
    // Row k moves one pixel every k + 1 ticks, so lower rows drift faster or slower by their
    // number. After 64 pixels the offset returns to 0 and the first tile advances by one, which
    // leaves the picture unbroken.
    for (int k = 0; k < 6; ++k) {
        if (k == 0 || layerClock % (k + 1) == 0)
            --layerX[k];
        if (layerX[k] < -63) {
            layerX[k] = 0;
            layerTile[k] = static_cast<char>((layerTile[k] + 1) % 6);
        }
    }
    ++StateCount;
    ++layerClock;
    return 1;
}

void Boss1Badak::show()
{
    if (MultiScroll == 1) {
        // The strip moves up only once ViewY passes 110: at 130 its lowest row is drawn at 64.
        int y = 84 - std::max(ViewY - 110, 0);
        for (int r = 5; r >= 0 && y >= -63; --r) {
            const int first = 100 + 6 * r;
            for (int i = 0; i < 6; ++i)
                putFixedSprite(layerX[r] + 64 * i, y, kScenery, first + (layerTile[r] + i) % 6);
            y += Space[r];
        }
    }
    // At rest the offsets are all 0, and the plates are not drawn at all.
    if (floorCommand == 0)
        return;
    for (const Plate& p : kPlates)
        putSprite(p.x, p.y + columnLift[p.column], kScenery, p.sprite);
}
