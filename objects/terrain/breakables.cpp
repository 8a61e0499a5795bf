/*
 * Keeps standing scenery and the Z-map in step: a piece samples the floor, raises its cells over
 * it, takes blows, and lowers the cells when it breaks. Blows arrive through setAttacked(), which
 * changes hit points and state; process() then plays the shake or the break tick by tick and
 * returns 0 when the object is finished. Rocks crack through stages and crumble, while the
 * capacitor and the post explode in one tick and leave in the next.
 */
#include "objects/terrain/breakables.h"

#include "engine/files/frames.h"
#include "engine/actors/process_lists.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/maps/zmap.h"
#include "world/effects/pang_effects.h"
#include "objects/items/item_base.h"
#include "objects/terrain/scenery.h"
#include "objects/terrain/terrain_cells.h"

namespace {

constexpr char BackBank = 14;
constexpr int RockOffset = 32;
constexpr int PostOffset = 24;

int rockColumn(int x) { return (x - RockOffset) / 8; }

// The rocks' raised profile, column by column, above the floor.
constexpr int RockProfile[8] = {32, 32, 51, 51, 51, 51, 38, 38};
constexpr int BigRockProfile[8] = {34, 40, 46, 52, 56, 48, 26, 16};
// An unsaved big rock is a wall no jump gets over.
constexpr int WallLift = 1000;

// The rubble a capacitor leaves with debris style non-zero.
constexpr int RubbleRow0[8] = {30, 30, 2, 2, 2, 2, 30, 30};
constexpr int RubbleRow1[6] = {27, 24, 22, 26, 30, 32};
constexpr int RubbleEnds = 30;

void writeProfile(int column, int row, const int* lift, int extra, int floor)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 8; ++c)
            terrain::writeFlat(column + c, row + r, floor + lift[c] + extra);
}

}  // namespace

Breakable::Breakable(int x, int y, int drawRow, int bodyHeight, int halfWidth, int depth, char* save)
{
    X = x;
    Y = y;
    DrawRow = drawRow;
    BodyHeight = bodyHeight;
    HalfWidth = halfWidth;
    Depth = depth;
    // Must be read before the block is raised. The derived constructors raise it only after this
    // one has run, and every later lowering starts from this single height, so the floor under a
    // piece is taken to be level.
    FloorHeight = getZHeight(x, y);
    HittableBy1 = HittableBy2 = 1;
    Save = save;
}

void Breakable::startShake(char returnTo)
{
    ShakeCount = 0;
    NextState = returnTo;
}

char Breakable::stepShake(bool rumble)
{
    Offset = MX[ShakeCount];
    if (rumble && ShakeCount == 0)
        playSoundStereo(63, X, Y, 0);
    // Counts 0 to 7 give eight ticks. The last one uses MX[7] = 0, so the picture is back in place
    // when the shake ends, and the reset keeps the index inside the table.
    if (ShakeCount > 6) {
        ShakeCount = 0;
        return 1;
    }
    ShakeCount += 1;
    return 0;
}

void Breakable::setSave(char value)
{
    if (Save != nullptr)
        *Save = value;
}

void Breakable::crumbleRockBlock()
{
    // The left and top edges are rounded down to whole cells, to match the block changeHeight()
    // writes: X = 100 gives column (100 - 32) / 8 = 8 and a left edge of 64, with 64 by 24 pixels
    // for 8 x 3 cells. The footing comes last because it depends on the lowered floor.
    terrain::detonateMines(rockColumn(X) * 8, (Y / 8) * 8, 64, 24);
    changeHeight(0);
    terrain::recheckHeroFooting();
}

// ---------------------------------------------------------------------------------------------

namespace {
constexpr char RockIntact = 0, RockCracked = 1, RockCrumbling = 2, RockShaking = 3;
}

Rock::Rock(int x, int y, int drawRow, int frame, char itemCode, char amount, char* save, char flip)
    : Breakable(x, y, drawRow, 53, 30, 24, save)
{
    Flip = flip;
    ItemCode = itemCode;
    Amount = amount;
    BaseFrame = frame;
    HitPoints = 60;
    State = RockIntact;
    CurFrame = frame;
    // Without a flag byte the rock starts whole.
    if (save != nullptr && *save != 1) {
        // Any byte but 1 means cracked. The values are those setAttacked() leaves when it writes
        // 2, so a reloaded rock starts again with 40 hit points, whatever damage it took after
        // cracking.
        State = RockCracked;
        NextState = RockCracked;
        HitPoints = 40;
        CurFrame = frame + 2;
    }
    changeHeight(1);
}

void Rock::changeHeight(char raised)
{
    if (raised != 0)
        writeProfile(rockColumn(X), Y / 8, RockProfile, 0, FloorHeight);
    else
        terrain::writeFlatBlock(rockColumn(X), Y / 8, 8, 3, FloorHeight);
}

char Rock::setAttacked(char damage, char, char)
{
    takeBlow();
    playSoundStereo(6, X, Y, 0);
    switch (State) {
    case RockCracked:
        HitPoints -= damage;
        if (HitPoints <= 0) {
            State = RockCrumbling;
            StateCount = 0;
            ShakeCount = 0;
            // Leaves early, since the line after the switch would overwrite the crumbling state
            // with shaking.
            return 0;
        }
        startShake(RockCracked);
        break;
    case RockIntact:
        HitPoints -= damage;
        if (HitPoints <= 0) {
            startShake(RockCracked);
            // The cracked stage gets fresh hit points and the excess is dropped: a blow of 70 on
            // 60 leaves 40, not 30.
            HitPoints = 40;
            CurFrame = BaseFrame + 2;
            setSave(2);
        } else {
            startShake(RockIntact);
        }
        break;
    case RockShaking:
        // Blows on a shaking rock only start its shake again.
        ShakeCount = 0;
        break;
    default:
        return 0;
    }
    State = RockShaking;
    return 0;
}

char Rock::process()
{
    if (State == RockShaking) {
        if (stepShake(true))
            State = NextState;
    } else if (State == RockCrumbling) {
        Offset = 0;
        // One picture per two ticks. The block stays solid until count 40, when it drops and the
        // item appears, and the object ends at count 86, the first where StateCount / 2 exceeds
        // 42. Only then is the flag byte cleared.
        CurFrame = BaseFrame + 4 + StateCount / 2;
        if (StateCount == 10)
            playSoundStereo(64, X, Y, 0);
        if (StateCount == 40) {
            crumbleRockBlock();
            createItem(X, Y, ItemCode, Amount);
        }
        if (StateCount / 2 > 42) {
            setSave(0);
            return 0;
        }
        StateCount += 1;
    }
    return 1;
}

void Rock::show() { showBackPicture(X + Offset, DrawRow, shownFrame(BaseFrame + 1), Flip); }

// ---------------------------------------------------------------------------------------------

namespace {
// Hit points of the next stage, saved and unsaved, after stages 0, 1 and 2.
constexpr int SavedNext[3] = {40, 40, 0};
constexpr int UnsavedNext[3] = {20, 15, 10};
}  // namespace

BigRock::BigRock(int x, int y, int drawRow, int frame, char itemCode, char amount, char useSave, char* save,
                 char flip)
    : Breakable(x, y, drawRow, 63, 34, 24, save), UseSave(useSave)
{
    Flip = flip;
    ItemCode = itemCode;
    Amount = amount;
    BaseFrame = frame;
    CurFrame = frame;
    State = 0;
    HitPoints = useSave != 0 ? 60 : 25;
    // Bytes 2 to 4 stand for stages 1 to 3, one more than the stage, as setAttacked() saves them.
    // Byte 3 gives stage 2, SavedNext[1] = 40 hit points and frame + 4; any other byte starts the
    // rock whole.
    if (useSave != 0 && save != nullptr && *save >= 2 && *save <= 4) {
        State = static_cast<char>(*save - 1);
        HitPoints = SavedNext[State - 1];
        CurFrame = frame + 2 * State;
    }
    changeHeight(1);
}

void BigRock::changeHeight(char raised)
{
    if (raised != 0)
        writeProfile(rockColumn(X), Y / 8, BigRockProfile, UseSave != 0 ? 0 : WallLift, FloorHeight);
    else
        terrain::writeFlatBlock(rockColumn(X), Y / 8, 8, 3, FloorHeight);
}

char BigRock::setAttacked(char damage, char, char)
{
    takeBlow();
    // Damage counts during a shake too, but Shaking (6) lies above LastStage, so hit points used
    // up then do not crack the rock until a further blow lands after the shake.
    HitPoints -= damage;
    playSoundStereo(6, X, Y, 0);
    if (HitPoints > 0) {
        if (State != BigRock::Shaking) {
            startShake(State);
            State = BigRock::Shaking;
        }
        return 0;
    }
    if (State < BigRock::LastStage) {
        const int* next = UseSave != 0 ? SavedNext : UnsavedNext;
        HitPoints = next[static_cast<int>(State)];
        CurFrame += 2;
        State += 1;
        if (UseSave != 0)
            setSave(static_cast<char>(State + 1));
    } else if (State == BigRock::LastStage && (UseSave == 0 || damage > 20)) {
        // A saved rock enters its last stage with 0 hit points, so each blow there gets as far as
        // this test, but only one above 20 breaks it; weaker ones do not even shake it. An unsaved
        // rock breaks once its 10 are spent.
        State = BigRock::Crumbling;
        StateCount = 0;
        ShakeCount = 0;
        BodyHeight = 0;
        if (UseSave != 0)
            setSave(0);
    }
    return 0;
}

char BigRock::process()
{
    if (State <= BigRock::LastStage) {
        ShakeCount = 0;
    } else if (State == BigRock::Shaking) {
        if (stepShake(true))
            State = NextState;
    } else if (State == BigRock::Crumbling) {
        Offset = 0;
        CurFrame = BaseFrame + 8 + StateCount / 2;
        // Unlike Rock, which stays solid for 40 counts, this block falls on the first crumbling
        // tick. The flag byte is cleared here even with UseSave 0, so such a rock stores its
        // destruction but not its damage.
        if (StateCount == 0) {
            crumbleRockBlock();
            setSave(0);
            createItem(X, Y, ItemCode, Amount);
        }
        if (StateCount == 10)
            playSoundStereo(64, X, Y, 0);
        if (StateCount / 2 > 48)
            return 0;
        StateCount += 1;
    }
    return 1;
}

void BigRock::show() { showBackPicture(X + Offset, DrawRow, shownFrame(BaseFrame + 1), Flip); }

// ---------------------------------------------------------------------------------------------

namespace {
constexpr char ExpStanding = 0, ExpShaking = 1, ExpExploding = 2, ExpGone = 3;
constexpr unsigned char MineKind = 33;
constexpr char MineBlastState = 20;
}  // namespace

char ExpBreakable::setAttacked(char damage, char, char)
{
    takeBlow();
    HitPoints -= damage;
    // Strictly below zero: a capacitor with 50 hit points survives 50 damage with 0 left, and the
    // next blow that does damage sets it off.
    if (HitPoints < 0) {
        State = ExpExploding;
        return 0;
    }
    ShakeCount = 0;
    State = ExpShaking;
    playSound(4);
    return 0;
}

char ExpBreakable::process()
{
    switch (State) {
    case ExpShaking:
        if (stepShake(false))
            State = ExpStanding;
        break;
    case ExpExploding: {
        playSound(17);
        EffectList.addActor(new EffectItemPang(X - 8, Y + 12, DrawRow + 27, 604, 7, 2));
        EffectList.addActor(new EffectItemPang(X + 5, Y + 13, DrawRow + 38, 604, 7, 3));
        State = ExpGone;
        // The block is still raised in this tick and leave() lowers it in the next, so a hero or
        // mine resting on it is still at exactly this height.
        const int top = FloorHeight + BodyHeight;
        terrain::forLiveHeroes([&](Player& hero) {
            if (hero.InAir == 0 && hero.Z == top) {
                hero.CurState = 7;
                hero.NextState = 0;
                hero.FallCount = 0;
            }
        });
        for (Itemactor* i = ItemList.head; i != nullptr; i = i->next) {
            auto* item = static_cast<ItemBase*>(i);
            if (item->kind == MineKind && item->Z == top && item->X >= X - 31 && item->X < X + 33)
                item->CurState = MineBlastState;
        }
        break;
    }
    case ExpGone:
        return leave();
    default:
        break;
    }
    StateCount += 1;
    return 1;
}

ExpCondenser::ExpCondenser(int x, int y, int drawX, int drawRow, int frame, char itemCode, char amount,
                           char standing, char bodyHeight, char debrisStyle, char* save)
    : ExpBreakable(x, y, drawRow, static_cast<unsigned char>(bodyHeight), 30, 10, save), DrawX(drawX),
      DebrisStyle(debrisStyle)
{
    ItemCode = itemCode;
    Amount = amount;
    CurFrame = frame;
    BaseFrame = frame;
    // With standing 0 the object is made already exploded: its first process() goes straight to
    // leave(), which lays the debris, calls createItem() and ends it.
    State = standing != 0 ? ExpStanding : ExpGone;
    HitPoints = 50;
    changeBlockHeight(standing);
}

void ExpCondenser::changeBlockHeight(char raised)
{
    const int column = (X - PostOffset) / 8, row = Y / 8;
    const int f = FloorHeight;
    if (raised == 0 && DebrisStyle != 0) {
        for (int c = 0; c < 8; ++c)
            terrain::writeFlat(column + c, row, f + RubbleRow0[c]);
        for (int c = 1; c <= 6; ++c)
            terrain::writeFlat(column + c, row + 1, f + RubbleRow1[c - 1]);
        terrain::writeHalfCell(column, row + 1, 0, f + RubbleEnds);
        terrain::writeHalfCell(column + 7, row + 1, terrain::Split1Mark, f + RubbleEnds);
        return;
    }
    const int top = raised != 0 ? f + BodyHeight : f;
    terrain::writeFlatBlock(column, row, 8, 1, top);
    terrain::writeFlatBlock(column + 1, row + 1, 6, 1, top);
    terrain::writeHalfCell(column, row + 1, 0, top);
    terrain::writeHalfCell(column + 7, row + 1, terrain::Split1Mark, top);
}

char ExpCondenser::leave()
{
    changeBlockHeight(0);
    if (DebrisStyle != 0) {
        EffectList.addActor(new Backobj(X - 35, Y + 8, DrawRow + 27, CurFrame, 0));
        EffectList.addActor(new Backobj(X + 2, Y + 8, DrawRow + 31, CurFrame + 1, 0));
    } else {
        EffectList.addActor(new Backobj(X - 33, Y, DrawRow + BodyHeight - 8, CurFrame + 8, 0));
        EffectList.addActor(new Backobj(X + 5, Y, DrawRow + BodyHeight - 9, CurFrame + 9, 0));
    }
    createItem(X, Y, ItemCode, Amount);
    setSave(0);
    return 0;
}

void ExpCondenser::show()
{
    // Three sprites side by side make the picture: CurFrame + 2 to + 4 normally, + 5 to + 7 on the
    // even non-zero counts of a shake. For the debris, leave() takes + 0 and + 1, or + 8 and + 9,
    // of the same run.
    const int first = CurFrame + (ShakeCount % 2 == 0 && ShakeCount != 0 ? 5 : 2);
    putSprite(DrawX + Offset, DrawRow, BackBank, first);
    putSprite(DrawX + Offset + 21, DrawRow - 1, BackBank, first + 1);
    putSprite(DrawX + Offset + 42, DrawRow - 1, BackBank, first + 2);
}

ExpIronPost::ExpIronPost(int x, int y, int drawRow, int sprite, char bodyHeight, char* save)
    : ExpBreakable(x, y, drawRow, static_cast<unsigned char>(bodyHeight), 24, 10, save)
{
    CurFrame = sprite;
    BaseFrame = sprite;
    State = ExpStanding;
    HitPoints = 100;
    changeBlockHeight(bodyHeight);
}

void ExpIronPost::changeBlockHeight(char h)
{
    const int column = (X - PostOffset) / 8, row = Y / 8;
    // h is a height here, not a flag, and passes through a char; reading it as unsigned keeps
    // heights from 128 to 255 from turning negative where char is signed. 0 gives the bare floor,
    // as leave() needs.
    const int f = FloorHeight, top = f + static_cast<unsigned char>(h);
    terrain::writeFlatBlock(column, row, 6, 1, top);
    terrain::writeFlatBlock(column + 1, row + 1, 4, 1, top);
    terrain::writeFirstWord(column, row + 1, static_cast<unsigned short>(f));
    terrain::writeSecondWord(column, row + 1, top);
    terrain::writeSecondWord(column + 5, row + 1, top);
}

char ExpIronPost::leave()
{
    changeBlockHeight(0);
    setSave(0);
    return 0;
}

void ExpIronPost::show() { putSprite(X - 24 + Offset, DrawRow, BackBank, shownFrame(BaseFrame + 1)); }
