/*
 * Supplies what the movement states of both heroes have in common: a record of numbers per hero
 * and the recurring steps. A state picks its direction, then hands the wanted move to groundStep
 * or airStep, which write MoveX and MoveY before the collision tests and zero them if the way is
 * blocked. The helpers that change state write CurState together with the counters the next state
 * starts from, so a caller is done for the tick once one has fired. settle raises GroundCheck to
 * ask for a look at the floor, and footingTest lowers it once the ground holds.
 */
#include "heroes/moves/hero_moves.h"

#include "engine/audio/sound_effects.h"
#include "engine/video/screen.h"
#include "engine/maps/zmap.h"
#include "heroes/hero_math.h"
#include "heroes/items/item_select_screen.h"
#include "heroes/moves/move_tables.h"
#include "world/effects/bursts.h"

namespace hero_moves {

namespace {

// A floor up to 6 below the feet still counts as footing: at Z 100 a probe of 94 holds and 93 is a
// drop.
constexpr int StepAllowance = 6;

// The values go by position, in the field order of MoveConstants, so a swapped pair of ints still
// compiles. The last entry is the address of the frame table pointer, which is followed at the
// time of each lookup.
const MoveConstants CPUMoves = {
    1, 1, 61, 62, 93, 30, 124, 23, 768, 348, 827, 846, 1127, {2623, 2981}, {355, 246}, 0, 1,
    10, 20, 158, 19, 75,
    ActCPUJUMP, ActCPUSHORTRUNJUMP, ActCPUJUMPMOVEATTACK, AtrCPUJUMPATTACK, 82, 337, 266, 304, 306, 160, 213, 21, 1,
    13, 14, false,
    1280, 20, 20, 1, 1, &Player1FrameInfo,
};

const MoveConstants FANMoves = {
    3, 2, 29, 30, 75, 44, 120, 32, 640, 353, 826, 846, 1117, {2738, 2814}, {73, 220}, 2, 3,
    13, 24, 154, 23, 76,
    ActFANJUMP, ActFANSHORTRUNJUMP, ActFANJUMPMOVEATTACK, AtrFANJUMPATTACK, 20, 342, 271, 273, 311, 165, 218, 22, 2,
    14, 13, true,
    1024, 10, 32, 2, 3, &Player2FrameInfo,
};

}  // namespace

const MoveConstants& moves(const Player& hero) { return hero.heroIndex() == 1 ? CPUMoves : FANMoves; }

Direction pickDirection(const Player& hero, bool heldOnly)
{
    const HeroConstants& in = hero.constants();
    auto on = [heldOnly](const char* flag) { return heldOnly ? held(*flag) : isDown(*flag); };
    const bool up = on(in.up), down = on(in.down), left = on(in.left), right = on(in.right);
    // Diagonals ask for left first, plain sideways for right first: left and right together give
    // right, but with up added they give up-left.
    if (up && left) return {-1, -1};
    if (up && right) return {1, -1};
    if (down && left) return {-1, 1};
    if (down && right) return {1, 1};
    if (up) return {0, -1};
    if (down) return {0, 1};
    if (right) return {1, 0};
    if (left) return {-1, 0};
    return {};
}

int frameMoveX(const Player& hero) { return (*moves(hero).frameInfo)[hero.CurFrame].moveX; }
int frameMoveY(const Player& hero) { return (*moves(hero).frameInfo)[hero.CurFrame].moveY; }

char levelParam(const Player& hero, int byte)
{
    if (hero.heroIndex() == 1) return static_cast<const PlayerCPU&>(hero).param(byte);
    return static_cast<const PlayerFAN&>(hero).param(byte);
}

void enterFall(Player& hero)
{
    hero.CurState = 7;
    hero.InAir = 1;
    hero.FallCount = 0;
}

// LastAction is left alone, so the memory of a double tap or a combo survives the return to the
// stand.
void settle(Player& hero, char state)
{
    hero.CurState = state;
    hero.InAir = 0;
    hero.ActCount = 0;
    hero.GroundCheck = 1;
}

void enterJump(Player& hero, int sample)
{
    hero.ItemHoldCount = 0;
    hero.ActCount = 0;
    hero.InAir = 1;
    hero.CurState = 4;
    hero.JumpQueued = 0;
    playSoundStereo(sample, hero.X, hero.Y, 0);
}

// State and flag belong together: the bar states take a zero flag as the bar gone and go back to
// the stand.
void openBar(Player& hero, char state)
{
    hero.CurState = state;
    hero.ItemHoldCount = 0;
    *hero.constants().itemFlag = 1;
    hero.ItemScreen->BarCount = 0;
    hero.ItemScreen->CloseRequest = 0;
}

void startThunder(Player& hero)
{
    hero.ItemHoldCount = 0;
    hero.CurState = 50;
    hero.setMood(0);
    hero.AttackCount = 0;
    hero.InAir = 0;
}

namespace {

void armAttack(Player& hero)
{
    hero.setNormalEnemy();
    hero.InAir = 0;
    hero.AttackCount = 0;
    hero.AttackHeld = 1;
    hero.AttackHit = 0;
    if (hero.heroIndex() == 2) hero.AttackQueued = 0;
    hero.HeatDelta += 1;
}

}  // namespace

void startAttack(Player& hero)
{
    armAttack(hero);
    hero.CurState = 100;
}

// LastAction 100 leads to state 101, provided there is a partner whose hittable flag for this hero
// is zero; on false the stand starts a first attack instead.
bool continueCombo(Player& hero)
{
    if (static_cast<unsigned char>(hero.LastAction) <= 99 || hero.Partner == nullptr) return false;
    const char hittable = hero.heroIndex() == 1 ? hero.Partner->HittableBy1 : hero.Partner->HittableBy2;
    if (hittable != 0) return false;
    armAttack(hero);
    hero.CurState = static_cast<char>(hero.LastAction + 1);
    return true;
}

bool pickUp(Player& hero)
{
    const char kind = hero.scanItem();
    if (kind == 0) return false;
    const bool gem = static_cast<unsigned char>(kind) < 10;
    hero.CurState = gem ? 46 : 47;
    playSoundStereo(gem ? 40 : 39, hero.X, hero.Y, 1);
    hero.AttackCount = 0;
    hero.InAir = 0;
    return true;
}

bool offScreen(Player& hero)
{
    if (BaseHeight + hero.Y - hero.Z <= ViewY + SCRHeight + 60) return false;
    hero.CurState = 61;
    hero.CurFrame = hero.constants().blankFrame;
    hero.ActCount = 0;
    return true;
}

void saveSafePoint(Player& hero, int x, int y)
{
    hero.SafeX = x;
    hero.SafeY = y;
    hero.ViewOffsetY = BaseHeight - hero.Z;
}

// True means a fall and nothing else: a blocked step returns false just like a good one. A blocked
// diagonal is retried as depth alone, then as sideways alone, so the hero slides along a wall.
bool groundStep(Player& hero, int dx, int dy, int frontSpeed)
{
    hero.MoveX = dx;
    hero.MoveY = dy;
    bool moved = false;
    if (dx != 0 && dy != 0) {
        moved = hero.canGoDIAGONAL();
        if (!moved) {
            hero.MoveX = 0;
            moved = hero.canGoUPDN();
        }
        if (!moved) {
            hero.MoveX = dx;
            hero.MoveY = 0;
            moved = hero.canGoLTRT();
        }
    } else if (dy != 0) {
        moved = hero.canGoUPDN();
    } else {
        moved = hero.canGoLTRT();
        if (!moved) {
            // Blocked sideways: the hero slides along the wall toward the viewer.
            hero.MoveX = 0;
            hero.MoveY = frontSpeed;
            moved = hero.canGoUPDN();
        }
    }
    if (!moved) {
        hero.MoveX = hero.MoveY = 0;
        return false;
    }
    if (hero.canFall()) {
        enterFall(hero);
        return true;
    }
    hero.setCurHeight();
    return false;
}

// No other direction is tried as on the ground: a blocked step is dropped whole and the hero keeps
// its place.
void airStep(Player& hero, int dx, int dy)
{
    hero.MoveX = dx;
    hero.MoveY = dy;
    char ok;
    if (dx != 0 && dy != 0) ok = hero.canGoDIAGONALinAIR();
    else if (dy != 0) ok = hero.canGoUPDNinAIR();
    else ok = hero.canGoLTRTinAIR();
    if (!ok) {
        hero.MoveX = hero.MoveY = 0;
        hero.setHeight();
    }
    hero.FloorHeight = hero.FloorProbe[2];
}

void airControl(Player& hero)
{
    const Direction d = pickDirection(hero, false);
    if (!d.any()) {
        hero.setHeight();
        return;
    }
    if (d.x != 0) hero.Flip = d.x < 0 ? 1 : 0;
    airStep(hero, d.x * hero.WalkSpeedX, d.y * hero.WalkSpeedY);
}

// With Z 100, probes of 80, 90, 100 give state 6 and 100, 90, 80 give state 5; the supporting foot
// must match Z exactly.
bool teeterAtEdge(Player& hero)
{
    const int z = hero.Z;
    const int left = hero.FloorProbe[0], centre = hero.FloorProbe[1], right = hero.FloorProbe[2];
    if (centre + StepAllowance >= z) return false;
    if (left + StepAllowance < z && right == z) hero.CurState = 6;
    else if (right + StepAllowance < z && left == z) hero.CurState = 5;
    else return false;
    hero.setMood(7);
    hero.InAir = 0;
    hero.FallCount = 0;
    return true;
}

bool footingTest(Player& hero)
{
    hero.setHeight();
    // Has to come before the fall test, whose condition a teetering hero also meets.
    if (teeterAtEdge(hero)) {
        saveSafePoint(hero, hero.X, hero.Y);
        return true;
    }
    // Only a drop under the middle of the feet with a foot off the floor is a fall: a gap
    // narrower than the feet holds the hero.
    const int z = hero.Z;
    if (hero.FloorProbe[1] + StepAllowance < z && (hero.FloorProbe[0] != z || hero.FloorProbe[2] != z)) {
        enterFall(hero);
        return true;
    }
    hero.GroundCheck = 0;
    saveSafePoint(hero, hero.X, hero.Y);
    return false;
}

void landingDust(Player& hero)
{
    // Points away from the facing, so the first puff lies ahead of the hero and the other two
    // behind.
    const int m = hero.Flip == 1 ? 1 : -1;
    const int row = BaseHeight + hero.Y - hero.Z;
    createDustEffect(hero.X - 10 * m, hero.Y, row - 6, hero.Flip, 2);
    createDustEffect(hero.X + 3 * m, hero.Y, row, hero.Flip, 1);
    createDustEffect(hero.X + 12 * m, hero.Y - 8, row - 4, hero.Flip, 2);
}

void stepHeat(Player& hero)
{
    // Takes off one heat at every 16th state count, against the one that armAttack adds per
    // attack.
    if (hero.StateCount % 16 == 0) hero.HeatDelta -= 1;
}

}  // namespace hero_moves

void Player::setMood(char mood)
{
    portrait().Mood = mood;
    portrait().MoodCount = 0;
}
