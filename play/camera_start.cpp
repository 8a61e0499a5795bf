// The start half of the camera: one table of entry points for every stage, boss stage and event
// stage. A row places the view, the background origin and each live hero, then prepares the
// heroes for the way they come in.
#include <span>

#include "engine/video/screen.h"
#include "engine/video/tile_renderer.h"
#include "heroes/hero_states.h"
#include "heroes/player.h"
#include "play/camera_start.h"
#include "world/camera.h"
#include "world/stage_state.h"

namespace {

// What a row does to each live hero after placing it, in this order.
enum : unsigned {
    DropIn = 1 << 0,        // falls in from dropHeight and lands with a shake
    Fall = 1 << 1,          // pending state 72 (the fall), facing right
    WarpEnd = 1 << 2,       // comes out of the warp
    Event = 1 << 3,         // stands and walks under script control
    Normal = 1 << 4,        // stands and walks by the player's keys
    FacePartner = 1 << 5,   // hero 1 faces right, hero 2 left
    EventTarget = 1 << 6,   // the scripted walk's target is the start point
    NormalBoth = 1 << 7,    // both heroes' slots, live or not, after the heroes
};

constexpr int AnyPoint = -1;

struct StartRow {
    int point;
    int viewX, viewY, backX, backY;
    int x1, y1, x2, y2;
    unsigned steps;
    int dropHeight;
};

constexpr StartRow kStage0[] = {
    {0, 1112, 1000, 16, 70, 1180, 1132, 1165, 1120, 0, 0},
    {1, 2880, 630, 16, 70, 3034, 923, 3042, 923, Event, 0},
};
constexpr StartRow kStage1[] = {
    {0, 0, 1030, 16, 16, 50, 1099, 58, 1099, Event, 0},
    {1, 0, 300, 16, 16, 82, 715, 90, 715, Event, 0},
    {2, 117, 852, 16, 16, 248, 1088, 250, 1088, WarpEnd, 0},
};
constexpr StartRow kStage2[] = {
    {0, 0, 1224, 16, 16, 122, 1339, 130, 1339, Event | FacePartner, 0},
    {1, 560, 140, 16, 16, 746, 899, 754, 899, Event, 0},
    {2, 1287, 480, 16, 16, 1391, 992, 1393, 992, WarpEnd, 0},
};
constexpr StartRow kStage3[] = {
    {0, 0, 710, 16, 67, 90, 1067, 98, 1067, Event, 0},
    {1, 2221, 360, 166, 23, 2418, 859, 2426, 859, Event, 0},
    {2, 649, 347, 20, 21, 767, 872, 769, 872, WarpEnd, 0},
    {3, 950, 843, 171, 83, 1097, 1048, 1139, 1061, 0, 0},
    {4, 940, 314, 166, 17, 1114, 899, 1122, 899, Event, 0},
};
constexpr StartRow kStage4[] = {
    {0, 0, 1980, 16, 98, 74, 2330, 82, 2330, Event, 0},
    {2, 420, 1086, 16, 98, 559, 1657, 561, 1657, WarpEnd, 0},
    {3, 530, 50, 16, 98, 760, 925, 780, 935, Fall | NormalBoth, 0},
};
constexpr StartRow kStage6[] = {
    {0, 1472, 1560, 200, 62, 1626, 1707, 1634, 1707, Event, 0},
    {1, 457, 62, 73, 4, 611, 1159, 611, 1159, Normal, 0},
    {2, 1060, 538, 148, 22, 1257, 1312, 1259, 1312, WarpEnd, 0},
    {3, 168, 1126, 37, 45, 299, 1553, 310, 1553, Normal, 0},
};
constexpr StartRow kStage7[] = {
    {0, 810, 970, 66, 60, 1018, 1091, 1026, 1091, Event, 0},
    {2, 0, 890, 16, 55, 40, 1104, 42, 1104, WarpEnd, 0},
    {3, 365, 1000, 38, 62, 466, 1155, 474, 1155, Event, 0},
};
constexpr StartRow kBoss1[] = {{AnyPoint, 0, 118, 16, 90, 94, 284, 80, 304, DropIn | Event | EventTarget, 450}};
constexpr StartRow kBoss2[] = {{AnyPoint, 0, 184, 0, 90, 31, 374, 31, 374, 0, 0}};
constexpr StartRow kBoss3[] = {{AnyPoint, 0, 118, 16, 90, 94, 254, 80, 274, DropIn | NormalBoth, 480}};
// The warp field freezes only the hero that stepped onto it, its mark left where it stood in stage
// 6: marked here, it waits where it comes out, and the intro, which starts only once every hero
// in play stands, is not held off by a walk to a spot outside the arena.
constexpr StartRow kBoss4[] = {{AnyPoint, 132, 119, 16, 80, 241, 288, 241, 288, WarpEnd | EventTarget, 0}};
constexpr StartRow kBossOck[] = {{AnyPoint, 64, 16, 220, 180, 165, 169, 183, 144, DropIn, 480}};
constexpr StartRow kStage3Event[] = {{0, 145, 200, 32, 98, 300, 388, 300, 388, NormalBoth, 0}};
constexpr StartRow kSpecialRoom[] = {{AnyPoint, 0, 39, 16, 16, 160, 238, 160, 238, NormalBoth, 0}};

// What differs between the two heroes here: their state table, its trampolines and the target
// of their scripted walk.
struct HeroSlots {
    HeroStateFunc* table;
    HeroStateFunc stand, walk, standEvent2, walkEvent;
    int *eventX, *eventY;
};
const HeroSlots kCPUSlots = {CPUCurStateFuncPTR, CPU_Stand, CPU_Walk, CPU_StandEvent2, CPU_WalkEvent, &EventCPUx, &EventCPUy};
const HeroSlots kFANSlots = {FANCurStateFuncPTR, FAN_Stand, FAN_Walk, FAN_StandEvent2, FAN_WalkEvent, &EventFANx, &EventFANy};

void bindNormal(const HeroSlots& s)
{
    s.table[1] = s.stand;
    s.table[2] = s.walk;
}

void placeHero(Player* hero, const HeroSlots& slots, int x, int y, char facing, const StartRow& row)
{
    hero->initPosition(x, y);
    if (row.steps & DropIn) {
        hero->Z = row.dropHeight;
        hero->CurState = 66;  // EntranceSpecial
        hero->FallCount = 0;
        hero->GroundCheck = 0;
        hero->Flip = 0;
    }
    if (row.steps & Fall) {
        hero->NextState = 72;  // Attacked6
        hero->Flip = 0;
    }
    if (row.steps & WarpEnd) {
        hero->CurState = 80;
        hero->ActCount = 0;
        hero->NextState = 0;
    }
    if (row.steps & Event) {
        slots.table[1] = slots.standEvent2;
        slots.table[2] = slots.walkEvent;
    }
    if (row.steps & Normal)
        bindNormal(slots);
    if (row.steps & FacePartner)
        hero->Flip = facing;
    if (row.steps & EventTarget) {
        *slots.eventX = x;
        *slots.eventY = y;
    }
}

void startView(std::span<const StartRow> rows)
{
    for (const StartRow& row : rows) {
        if (row.point != AnyPoint && row.point != StartPoint)
            continue;
        ViewX = row.viewX;
        ViewY = row.viewY;
        _BackX = row.backX;
        _BackY = row.backY;
        if (CPUIsLive)
            placeHero(PlayerCPUPTR, kCPUSlots, row.x1, row.y1, 0, row);
        if (FANIsLive)
            placeHero(PlayerFANPTR, kFANSlots, row.x2, row.y2, 1, row);
        if (row.steps & NormalBoth) {
            bindNormal(kCPUSlots);
            bindNormal(kFANSlots);
        }
        return;
    }
}

}  // namespace

void initViewPlayerStage0() { startView(kStage0); }
void initViewPlayerStage1() { startView(kStage1); }
void initViewPlayerStage2() { startView(kStage2); }
void initViewPlayerStage3() { startView(kStage3); }
void initViewPlayerStage4() { startView(kStage4); }
void initViewPlayerStage6() { startView(kStage6); }
void initViewPlayerStage7() { startView(kStage7); }
void initViewPlayerBoss1() { startView(kBoss1); }
void initViewPlayerBoss2() { startView(kBoss2); }
void initViewPlayerBoss3() { startView(kBoss3); }
void initViewPlayerBoss4() { startView(kBoss4); }
void initViewPlayerBossOck() { startView(kBossOck); }
void initViewPlayerStage3Event() { startView(kStage3Event); }
void initViewPlayerStageSpecial_Event() { startView(kSpecialRoom); }
