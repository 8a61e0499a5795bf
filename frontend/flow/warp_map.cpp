/*
 * Shows the warp map and runs the cursor on it until a stage is chosen. Control passes from
 * loadWarp, which loads the picture, icons, label frames and palette, through initWarp to
 * playWarp, which loops over input, label animation, scrolling and display. Icons and labels are
 * drawn straight into the picture at WarpScreenPTR, and bltWarpScreen copies the part at ViewX,
 * ViewY to the screen. playWarp frees what loadWarp loaded, so the states must run in that order.
 */
#include "frontend/flow/warp_map.h"

#include <cstring>

#include "engine/files/frames.h"
#include "engine/input/keyboard.h"
#include "engine/video/palettes.h"
#include "engine/files/pictures.h"
#include "engine/system/run_settings.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/system/timer.h"
#include "frontend/menus/menu_conventions.h"
#include "heroes/player.h"
#include "platform/pc.h"
#include "stages/stage_modules.h"
#include "world/stage_state.h"

unsigned char* WarpScreenPTR = nullptr;

namespace {

constexpr int kMapPicture = 73, kIconBank = 14, kIconEntry = 101;
constexpr int kMapWidth = 640, kViewWidth = 320, kViewHeight = 200;
constexpr int kMaxViewX = 320, kMaxViewY = 200;
constexpr int kLabelWidth = 100, kLabelHeight = 40, kLabelBytes = 4000;
constexpr int kFirstPalette = 20, kPositions = 6;
constexpr uint8_t kEnter = 28, kSpace = 57;
constexpr uint16_t kInputStatus = 0x3DA;
constexpr uint8_t kRetrace = 0x08;

enum Key { Up, Down, Left, Right };
struct Path {
    int from;
    Key key, key2;  // key2 == key when one key only
    int to, dx, dy;
};
// Tested in this order; the first path whose key is pressed decides.
constexpr Path kPaths[] = {
    {1, Up, Up, 3, 0, 3},       {1, Right, Right, 2, 4, 2},
    {2, Down, Down, 1, 4, 2},   {2, Left, Up, 3, 3, 1},
    {3, Down, Down, 1, 0, 3},   {3, Right, Right, 2, 4, 1}, {3, Left, Left, 4, 5, 1}, {3, Up, Up, 5, 1, 4},
    {4, Right, Down, 3, 5, 1},  {4, Up, Up, 6, 2, 6},
    {5, Down, Down, 3, 1, 4},   {5, Left, Left, 6, 8, 3},
    {6, Right, Right, 5, 8, 3}, {6, Down, Down, 4, 2, 6},
};

using StageLoad = char (*)();
// Indexed by map position, with entry 0 unused because positions start at 1. Positions and stage
// numbers part after 4: position 5 loads stage 6 and position 6 loads stage 7.
constexpr StageLoad kStageLoads[kPositions + 1] = {nullptr,    loadStage1, loadStage2, loadStage3,
                                                    loadStage4, loadStage6, loadStage7};

bool pressed(WarpKeys keys, Key k)
{
    switch (k) {
    case Up: return keys.up;
    case Down: return keys.down;
    case Left: return keys.left;
    default: return keys.right;
    }
}

int labelFrames()
{
    return Language == 1 ? 97 : 98;
}

// A palette by position: the map opens in the colours of the stage just left.
int openingPosition()
{
    return WarpPosition >= 1 && WarpPosition <= kPositions ? WarpPosition : 1;
}

void saveLabel(int j, unsigned char* buffer)
{
    bltBuffer2Buffer(0, 0, WarpStage[j].LabelX, WarpStage[j].LabelY, kLabelWidth, kLabelHeight, WarpScreenPTR,
                     kMapWidth, buffer, kLabelWidth);
}

void putLabel(int j, const unsigned char* buffer)
{
    bltBuffer2Buffer(WarpStage[j].LabelX, WarpStage[j].LabelY, 0, 0, kLabelWidth, kLabelHeight,
                     const_cast<unsigned char*>(buffer), kLabelWidth, WarpScreenPTR, kMapWidth);
}

// One axis of the scroll: true once within a pixel of the target.
bool scrollAxis(int& v, int target, int speed)
{
    // With target 100 and speed 2, 96 goes to 98, then 100, and only the following call returns
    // true. An axis with speed 0 never moves, so the two positions of such a path must have views
    // within one pixel of each other on that axis, or the cursor would never arrive.
    if (v < target - 1)
        v += speed;
    else if (v > target + 1)
        v -= speed;
    else
        return true;
    return false;
}

}  // namespace

WarpMove warpPath(int from, WarpKeys keys)
{
    for (const Path& p : kPaths) {
        if (p.from != from || !(pressed(keys, p.key) || pressed(keys, p.key2)))
            continue;
        // A locked target ends the search instead of trying later paths. At position 3 with right
        // and up both pressed, right is listed first; if position 2 is locked there is no move,
        // even when 5 is open.
        if (!WarpStage[p.to].Unlocked)
            return {0, 0, 0};
        return {p.to, p.dx, p.dy};
    }
    return {0, 0, 0};
}

char loadWarp()
{
    SBSTOP();
    // A position outside the map would leave no stage to start; the palette already treats it as 1.
    WarpPosition = static_cast<char>(openingPosition());
    loadWarpPCX(kMapPicture, &WarpScreenPTR);
    loadSprite(kIconEntry, kIconBank);
    loadNFSFrames(labelFrames(), &BackFrameInfo, &BackFrame);
    loadPal(kFirstPalette + WarpPosition);
    MainProcessPTR = initWarp;
    return 1;
}

char initWarp()
{
    if (CPUIsLive && PlayerCPUPTR)
        PlayerCPUPTR->CurState = 1;
    if (FANIsLive && PlayerFANPTR)
        PlayerFANPTR->CurState = 1;
    MainProcessPTR = playWarp;
    return 1;
}

void putWarpSprite()
{
    // Going downwards draws the lower positions last, so they lie on top where icons overlap. Each
    // position has two sprites, the first for the cursor's position and the second for an unlocked
    // one: position 3 uses 4 and 5. A locked position gets none.
    for (int j = kPositions; j >= 1; --j) {
        if (j == WarpPosition)
            putSpriteBuffer(WarpScreenPTR, kMapWidth, WarpStage[j].IconX, WarpStage[j].IconY, kIconBank, 2 * j - 2,
                            400);
        else if (WarpStage[j].Unlocked)
            putSpriteBuffer(WarpScreenPTR, kMapWidth, WarpStage[j].IconX, WarpStage[j].IconY, kIconBank, 2 * j - 1,
                            400);
    }
}

void bltWarpScreen()
{
    // Interrupts stay off from the wait to the end of the copy, so no handler can delay the copy
    // past the retrace it was timed to.
    pc_cli();
    // Wait for a retrace to begin: first out of any retrace in progress, then into the next.
    for (int i = 0; i < 1000000 && (pc_inb(kInputStatus) & kRetrace) != 0; ++i) {
    }
    // Both waits are bounded, so a status bit that never changes delays the program but cannot
    // hang it.
    for (int i = 0; i < 1000000 && (pc_inb(kInputStatus) & kRetrace) == 0; ++i) {
    }
    uint8_t* video = pc_video();
    // The view limits keep this inside the picture: at ViewX 320 and ViewY 200 the last row ends
    // at byte 399 * 640 + 640 = 256000, exactly the picture's size.
    const unsigned char* source = WarpScreenPTR + ViewY * kMapWidth + ViewX;
    for (int row = 0; row < kViewHeight; ++row)
        std::memcpy(video + row * kViewWidth, source + row * kMapWidth, kViewWidth);
    pc_sti();
}

char playWarp()
{
    // saved holds the picture's own pixels under the current label; label is the work copy on
    // which each animation frame is composed.
    unsigned char* saved = new unsigned char[kLabelBytes];
    unsigned char* label = new unsigned char[kLabelBytes];
    int j = WarpPosition;
    ViewX = WarpStage[j].ViewPosX;
    ViewY = WarpStage[j].ViewPosY;
    int targetX = ViewX, targetY = ViewY, dx = 0, dy = 0;
    bool arrived = true;

    setBlackPalette();
    putWarpSprite();
    bltWarpScreen();
    SBPLAY();
    fadeInTicks();
    // All six palettes are loaded up front, so a move only has to switch to one. Entry 0 stays
    // null, which delete[] accepts at the end.
    unsigned char* palettes[kPositions + 1] = {};
    for (int p = 1; p <= kPositions; ++p)
        palettes[p] = loadPal2(kFirstPalette + p);
    saveLabel(j, saved);

    int pass = 0;
    for (;;) {
        keycontrol();
        // Keys are looked at only while the view is at rest, so a move under way cannot be
        // diverted.
        if (arrived) {
            WarpMove move = warpPath(j, {P1UP == 1 || P2UP == 1, P1DN == 1 || P2DN == 1, P1LT == 1 || P2LT == 1,
                                         P1RT == 1 || P2RT == 1});
            if (move.to != 0) {
                // The old label goes back to the picture, so only the cursor's label shows.
                putLabel(j, saved);
                j = move.to;
                WarpPosition = static_cast<char>(j);
                dx = move.dx;
                dy = move.dy;
                setPalette2(palettes[j]);
                targetX = WarpStage[j].ViewPosX;
                targetY = WarpStage[j].ViewPosY;
                // Comes after the old label is put back, which would otherwise overwrite fresh
                // icons, and before the new background is saved, so that the saved pixels include
                // them.
                putWarpSprite();
                arrived = false;
                saveLabel(j, saved);
            }
            // Starting from the saved pixels each time keeps one animation frame from piling up on
            // the last.
            std::memcpy(label, saved, kLabelBytes);
            // Each position has a block of nine frames, of which the first eight are cycled, four
            // passes each: position 3 at pass 13 shows 18 + 3 = 21.
            showBackFrameBuffer(label, kLabelWidth, 1, 36, 9 * (j - 1) + (pass / 4) % 8, kLabelHeight);
            putLabel(j, label);
            ++pass;
        }
        bool xArrived = scrollAxis(ViewX, targetX, dx);
        bool yArrived = scrollAxis(ViewY, targetY, dy);
        ViewX = ViewX < 0 ? 0 : ViewX > kMaxViewX ? kMaxViewX : ViewX;
        ViewY = ViewY < 0 ? 0 : ViewY > kMaxViewY ? kMaxViewY : ViewY;
        arrived = xArrived && yArrived;
        // Tested after the scroll step, so a stage cannot be started while the view is still
        // travelling.
        if (arrived && (checkKey(kEnter) || checkKey(kSpace)))
            break;
        bltWarpScreen();
        DELAY(1);
    }

    MainProcessPTR = kStageLoads[j];
    StartPoint = 2;
    delete[] saved;
    delete[] label;
    freeSprite(kIconBank);
    freeBackFrames();
    delete[] WarpScreenPTR;
    WarpScreenPTR = nullptr;
    for (unsigned char* p : palettes)
        delete[] p;
    SBSTOP();
    return 1;
}
