// The boss's own moves: standing and choosing, the poses, the walk and the run, the jump and
// the fall, the blows, the volley, the body slam, the stamp and the teleport.
#include <cstdlib>
#include <initializer_list>

#include "bosses/boss4/rocket_punch.h"
#include "bosses/boss4/ruzidozi_boss.h"
#include "bosses/boss4/ruzidozi_rules.h"
#include "enemies/kit/ground_rules.h"
#include "enemies/kit/enemy_frames.h"
#include "engine/video/palettes.h"
#include "engine/actors/process_lists.h"
#include "engine/maps/zmap.h"
#include "engine/video/screen.h"

namespace {

constexpr EnemyFrameSet kSet = EnemyFrameSet::Boss;

using ruzidozi::between;
using ruzidozi::oneIn;
using ruzidozi::LostAbove;

// The first of the choices whose chance comes up, drawn in order; 0 when none does.
struct Choice {
    int chance;
    char state;
};
// Later choices get what the earlier ones leave. For {3, 101}, {5, 105}, {3, 25} state 101 comes
// up 15 times in 45, 105 six times, 25 eight times, and 0 is returned 16 times. Reordering a list
// therefore changes the odds.
template <size_t N>
char pick(const Choice (&choices)[N])
{
    for (const Choice& c : choices)
        if (oneIn(c.chance))
            return c.state;
    return 0;
}

}  // namespace

void RuzidoziBoss::stand()
{
    CurFrame = 400 + StateTime % 98;
    Attribute = 1;
    faceTarget();
    getHeight();
    if (canFall()) {
        fall(1, 0);
        savedDx = savedDy = 0;
        return;
    }
    setCurHeight();
    const int ax = distX(), ay = distY();
    char next = 0;
    // About one tick in 25 he thinks of attacking: rarely with 28 at any distance, otherwise by
    // how far the target is. The bounds are strict, so at exactly 70 pixels neither list is drawn.
    if (oneIn(25)) {
        if (oneIn(100))
            next = 28;
        else if (ay < 10 && between(ax, 10, 70))
            next = pick({{3, 101}, {5, 105}, {3, 25}});
        else if (ay < 10 && between(ax, 70, 110))
            next = pick({{3, 101}, {3, 104}, {3, 28}, {5, 105}, {3, 25}});
    }
    // Without an attack, one tick in 70 draws an idle choice. If that gives 0 too, he stays in
    // this state with the ticks started over.
    if (next == 0) {
        if (!oneIn(70)) {
            ++StateTime;
            return;
        }
        next = pick({{50, 30}, {7, 2}, {7, 4}, {7, 5}, {4, 10}});
        // walk(), which is state 30, takes its depth speed from savedDy, so the speeds must be
        // stored before it starts.
        if (next == 30)
            storeWalkSpeeds();
    }
    StateTime = 0;
    if (next != 0)
        CurState = next;
}

void RuzidoziBoss::pose()
{
    struct Pose {
        int first, frames, length;
        char next;
    };
    // Rows for states 2 to 5. The length counts ticks, not frames: state 4 runs its 46 frames
    // round for 227 ticks. State 5 leads into 3, the others into the stand.
    constexpr Pose kPoses[4] = {{499, 41, 39, 1}, {541, 46, 44, 1}, {588, 46, 226, 1}, {817, 27, 25, 3}};
    const Pose& p = kPoses[CurState - 2];
    CurFrame = p.first + StateTime % p.frames;
    Attribute = 1;
    faceTarget();
    getHeight();
    if (canFall()) {
        // After a fall he takes up the pose again, except pose 2, which gives way to the stand.
        fall(CurState == 2 ? 1 : CurState, 0);
        savedDx = savedDy = 0;
        return;
    }
    setCurHeight();
    // The target is chosen anew only when a pose has run out; until then a hero coming near is
    // struck, which cuts the pose short.
    if (StateTime > p.length) {
        StateTime = 0;
        storeWalkSpeeds();
        chooseNearest();
        CurState = p.next;
    } else if (targetNear()) {
        strike();
    } else {
        ++StateTime;
    }
}

void RuzidoziBoss::walk()
{
    CurFrame = StateCount % 24;
    Attribute = 1;
    if (CurFrame == 5)
        footprint(-2);
    else if (CurFrame == 17)
        footprint(2);
    faceTarget();
    MoveX = Flip ? -WalkSpeedX : WalkSpeedX;
    const Realactor* t = target();
    // Within 3 pixels of the target's depth he walks straight, so he does not jitter around it.
    // savedDy carries a sign: turned round at a wall, it makes him walk away from the target's
    // depth until the way is free.
    MoveY = 0;
    if (t != nullptr && t->Y - 3 > Y)
        MoveY = savedDy;
    else if (t != nullptr && t->Y + 3 < Y)
        MoveY = -savedDy;
    getHeightXY();
    // Ground more than 80 below him is a pit, more than 39 above him a wall. Standing at 300, he
    // takes anything under 220 for a pit and anything over 339 for a wall.
    const int lowest = Z - 80;
    if (canMoveNotFall()) {
        savedDy = WalkSpeedY;
    } else if (!canMove()) {
        const bool wall = FloorProbe[0] > Z + 39 || FloorProbe[1] > Z + 39 || FloorProbe[2] > Z + 39;
        if (wall) {
            // Along a wall the sideways step is tried alone and dropped if it fails, then both
            // together. If that fails too, a sideways step that was free goes on without depth;
            // with none left, the depth direction is turned round and tried.
            getHeightX();
            if (!canMoveNotFall())
                MoveX = 0;
            getHeightXY();
            if (canMoveNotFall()) {
                setCurHeight();
            } else {
                if (MoveX != 0) {
                    MoveY = 0;
                } else {
                    savedDy = -savedDy;
                    MoveY = savedDy;
                }
                getHeightXY();
                if (!canMoveNotFall())
                    MoveY = 0;
                getHeightXY();
                setCurHeight();
            }
        } else {
            // An obstacle he can jump: only when the ground 20 ticks beyond it is no pit.
            const int ahead = getZHeight((FixedX + 20 * MoveX) / 256, (FixedY + 20 * MoveY) / 256);
            // A pit beyond the obstacle keeps him standing in front of it. The move is cleared
            // before the probe, so his height is taken from his own place.
            if (ahead < lowest) {
                MoveX = MoveY = 0;
                getHeight();
                setCurHeight();
                return;
            }
            // The speeds are put aside for obstacleJump(), which gives them back after the
            // take-off; until then he rises on the spot.
            savedDx = MoveX;
            savedDy = MoveY;
            MoveX = MoveY = 0;
            go(20);
            resumeState = 30;
            jumpTicks = 0;
            getHeight();
            setCurHeight();
            InAir = 1;
            return;
        }
    } else if (canFall() && FloorProbe[0] >= lowest && FloorProbe[1] >= lowest && FloorProbe[2] >= lowest) {
        // A shallow step down is simply fallen, and he walks on afterwards. savedDy stays 0 until
        // the next free step sets it back to WalkSpeedY.
        fall(30, 0);
        savedDy = 0;
        return;
    } else {
        // At a deep drop's edge he slides along it, or turns his depth away from it.
        const int leading = Flip ? FloorProbe[0] : FloorProbe[2];
        if (leading < lowest) {
            slideAlong(*this, savedDy, SlideTest::MoveNotFall, SlideY::TakeCarry);
        } else {
            getHeightXY();
            setCurHeight();
        }
    }

    const int ax = distX(), ay = distY();
    // Too far away for the walk: state 31 takes over, and the attack choices below are not drawn.
    if (ax > 200) {
        go(31);
        InAir = 0;
        return;
    }
    char next = 0;
    if (oneIn(50)) {
        if (oneIn(100))
            next = 28;
        else if (ay < 10 && between(ax, 10, 70))
            next = pick({{3, 101}, {3, 25}, {10, 1}, {3, 105}});
        else if (ay < 10 && between(ax, 70, 110))
            next = pick({{3, 101}, {3, 25}, {10, 1}, {3, 104}, {2, 28}});
    }
    if (next != 0) {
        // Without an attack the walk pauses at counts 250, 506, 762 and so on, 256 apart, and at
        // multiples of 700.
        go(next);
    } else if ((StateCount & 0xFF) == 250 || StateCount % 700 == 0) {
        go(1);
        MoveX = MoveY = 0;
    } else {
        ++StateTime;
    }
}

void RuzidoziBoss::run()
{
    CurFrame = 25 + StateCount % 18;
    if (CurFrame == 28)
        footprint(-2);
    else if (CurFrame == 36)
        footprint(2);
    const Realactor* t = target();
    if (t == nullptr)
        return;
    Flip = t->X < X ? 1 : 0;
    // Depth is followed only when it is more than 10 pixels off; sideways he moves at three times
    // the walk.
    MoveY = Y + 10 < t->Y ? WalkSpeedY : (Y - 10 > t->Y ? -WalkSpeedY : 0);
    MoveX = Flip ? -3 * WalkSpeedX : 3 * WalkSpeedX;
    auto stop = [this] {
        go(1);
        MoveX = MoveY = 0;
        storeWalkSpeeds();
    };
    // He stops strictly between 10 and 70 pixels, the same range in which stand() draws its close
    // attacks.
    if (between(distX(), 10, 70)) {
        stop();
        return;
    }
    getHeightXY();
    if (!canMoveNotFall()) {
        // A wall or an edge ends the run. stop() clears the move first, so the probe that follows
        // finds the ground under him.
        stop();
        getHeight();
        setCurHeight();
    }
}

void RuzidoziBoss::obstacleJump()
{
    CurFrame = 1880 + jumpTicks;
    // He is carried forward only from tick 9 on; before that the move is the 0 that walk() left.
    if (CurFrame > 1888) {
        MoveX = savedDx;
        MoveY = savedDy;
    }
    Z -= frameRise(kSet, CurFrame);
    driftProbe(*this, MoveX, MoveY);
    // Ground is not looked for until after tick 18, or the obstacle's foot would end the jump at
    // once. Past tick 30 the flight turns into an ordinary fall.
    if (jumpTicks > 18 && canStandGround()) {
        setCurHeight();
        InAir = 0;
        go(1);
    } else if (jumpTicks > 30) {
        fall(1, 3);
        savedDy = 0;
    } else {
        ++jumpTicks;
    }
}

void RuzidoziBoss::fallState()
{
    // The speed grows by one a tick: started at 1, he drops 1, 2 and 3, six in all after three
    // ticks.
    Z -= fallSpeed;
    getHeightXY();
    // Blocked sideways, he loses his drift and falls straight down, with the ground probed again
    // below him.
    if ((MoveX != 0 || MoveY != 0) && !canMoveinAir()) {
        MoveX = MoveY = 0;
        getHeight();
    }
    FloorHeight = FloorProbe[1];
    if (canStandGround()) {
        setCurHeight();
        Attribute = 1;
        // resumeState is used first and then set back to 1, so a later fall that names no state
        // ends in the stand.
        CurState = resumeState;
        resumeState = 1;
    } else if (BaseHeight + Y - Z > ViewY + 230) {
        go(11);
    } else {
        ++fallSpeed;
    }
}

namespace {

enum class Scan { Point, Box };
struct AttackRow {
    char state;
    int firstFrame;
    int hitAfter, hitBefore;  // the hit window, frames strictly between
    Scan scan;
    char power, kind;
    int a, b, c, depth;  // scanAttack: part, -, -; scanAttack2: offset, width, height
    int pauseOnHit;
    char fallResume;
    int lastTick;
};
// Both window bounds are left out: the first punch, state 101, hits on frames 1279 to 1284, which
// are its ticks 7 to 12.
constexpr AttackRow kAttacks[] = {
    {25, 1565, 1569, 1590, Scan::Box, 9, 0, 45, 40, 60, 6, 15, 25, 36},
    {29, 2905, 2913, 2930, Scan::Point, 10, 72, 2, 35, 25, 6, 15, 29, 36},
    {101, 1272, 1278, 1285, Scan::Point, 6, 0, 5, 35, 25, 6, 5, 101, 16},
    {102, 1291, 1304, 1309, Scan::Box, 6, 0, 70, 65, 70, 6, 5, 30, 22},
    {103, 1316, 1333, 1338, Scan::Box, 12, 0, 65, 55, 60, 6, 5, 30, 41},
};

}  // namespace

// The strike, the guard's counter and the three punches.
void RuzidoziBoss::attack()
{
    const AttackRow* row = &kAttacks[0];
    for (const AttackRow& r : kAttacks)
        if (r.state == CurState)
            row = &r;
    const bool guard = CurState == 29;
    CurFrame = row->firstFrame + StateTime;
    // The guard keeps the Attribute it was entered with; held() for one sets 0 before it. The
    // strike, state 25, keeps its facing, while the punches turn to the target on their first
    // tick.
    if (!guard) {
        Attribute = 1;
        if (StateTime == 0) {
            if (CurState != 25)
                faceTarget();
            sound(44);
        }
    }
    // While the pause runs, neither move nor count goes on, so the frame on show freezes.
    if (AttackPause > 0) {
        --AttackPause;
        return;
    }
    if (guard && CurFrame == 2911)
        AttackPause = 20;  // the guard pose that follows holds
    if (guard && CurFrame == 2913)
        sound(44);
    frameMove();
    if (!attackGroundStep(row->fallResume))
        return;
    // A hit sets the pause after this tick's test of it, so the count still moves once and the
    // freeze shows the following frame.
    if (between(CurFrame, row->hitAfter, row->hitBefore)) {
        const char hit = row->scan == Scan::Point
                             ? scanAttack(row->power, row->kind, row->a, row->b, row->c, row->depth)
                             : scanAttack2(row->power, row->kind, row->a, row->b, row->c, row->depth);
        if (hit)
            AttackPause = row->pauseOnHit;
    }
    const int ax = distX(), ay = distY();
    const bool close = ay < 10 && between(ax, 10, 70);
    switch (CurState) {
    case 25:
    case 29:
        // Counted before the test, so these two end on tick 36 itself; the punches below test
        // first and run one tick past their last.
        if (++StateTime > 36) {
            go(oneIn(6) ? 10 : 1);
            InAir = 0;
            storeWalkSpeeds();
        }
        break;
    case 101:
    case 102:
        // The next punch follows only with the target still close, 101 into 102 and 102 into 103;
        // otherwise the combination breaks off.
        if (StateTime > row->lastTick)
            go(close ? static_cast<char>(CurState + 1) : 1);
        else
            ++StateTime;
        break;
    // The third punch may lead on: in one case of three to 104 if the target is 70 to 110 pixels
    // away, in the others to 105 if it is close.
    default:
        if (StateTime <= row->lastTick)
            ++StateTime;
        else if (ay >= 10)
            go(1);
        else if (oneIn(3))
            go(between(ax, 70, 110) ? 104 : 1);
        else
            go(close ? 105 : 1);
        break;
    }
}

void RuzidoziBoss::volley()
{
    CurFrame = 2870 + StateTime;
    Attribute = 1;
    if (StateTime == 12) {
        ItemList.addActor(new HQ_RocketPunch(Flip ? X - 25 : X + 25, Y, Z, Flip));
        sound(26);
    }
    if (StateTime <= 32) {
        ++StateTime;
        return;
    }
    // The count goes back only when a volley is complete: one cut short resumes where it was.
    if (volleyCount < 5) {
        // Five rounds raise the count and the sixth clears it, so an unbroken volley sends six
        // fists, one at tick 12 of each round.
        ++volleyCount;
    } else {
        volleyCount = 0;
        CurState = 1;
    }
    StateTime = 0;
}

void RuzidoziBoss::bodySlam()
{
    CurFrame = 2800 + StateTime;
    Attribute = 4;
    if (AttackPause > 0) {
        --AttackPause;
        return;
    }
    frameMove();
    Z -= frameRise(kSet, CurFrame);
    // The hit still finishes this tick; the next five hold him in mid-air before the slam goes on.
    if (scanDashAttack(14, 11, 0, 0, 8))
        AttackPause = 5;
    driftProbe(*this, MoveX, MoveY);
    // Ground ends the slam only after tick 23, so the take-off cannot land him. Past tick 34 he
    // falls into the stand.
    if (StateTime > 23 && canStandGround()) {
        setCurHeight();
        go(1);
        Attribute = 1;
    } else if (StateTime > 34) {
        fall(1, 3);
        StateTime = 0;
        Attribute = 1;
    } else {
        ++StateTime;
    }
}

void RuzidoziBoss::stamp()
{
    CurFrame = 2739 + StateTime;
    Attribute = 4;
    // The blow falls once, on the first tick; the rest of the state is sound, picture and
    // recovery.
    if (StateTime == 0) {
        scanThunderAttack(12);
        sound(13);
        sound(14);
    }
    if (StateTime == 3 || StateTime == 7)
        sound(14);
    // The picture dims to 71 per cent and comes back on the last tick.
    setThunderPalette(StateTime < 30 ? 100 - StateTime : StateTime + 41);
    if (StateTime > 58) {
        go(1);
        Attribute = 1;
    } else {
        ++StateTime;
    }
}

void RuzidoziBoss::vanish()
{
    // Beaten, he must go to the defeat's own vanishing and not into hiding.
    if (HP <= 0) {
        go(118);
        Attribute = 4;
        return;
    }
    CurFrame = 1646 + StateTime;
    Attribute = 4;
    if (StateTime == 0)
        sound(91);
    if (StateTime > 15)
        go(11);
    else
        ++StateTime;
}

// Placed `distance` behind the target, facing its back; over ground below 300, or above any he may
// stand at (a wall, the 3333 of open ground), he stays hidden. Risen onto such ground he would
// stand far out of the lists' window, never to run again.
void RuzidoziBoss::teleportBehind(char state, int distance, int frame)
{
    const Realactor* t = target();
    if (t == nullptr) {
        ++StateTime;
        return;
    }
    // A target with Flip 1 looks left, so behind it is to the right: at 200 with a distance of 40
    // he is put at 240, looking left as well.
    if (t->Flip == 1) {
        FixedX = (t->X + distance) * 256;
        Flip = 1;
    } else {
        FixedX = (t->X - distance) * 256;
        Flip = 0;
    }
    FixedY = t->Y * 256;
    const int ground = getZHeight(FixedX / 256, FixedY / 256);
    // Ground from 300 to 450 is accepted. Refused, he stays in 11 with the ticks back at 0, so the
    // chances in hidden() start low again.
    CurState = ground < 300 || ground > LostAbove ? 11 : state;
    StateTime = 0;
    CurFrame = frame;
}

void RuzidoziBoss::hidden()
{
    CurFrame = 1663;
    Attribute = 4;
    if (HP <= 0) {
        go(118);
        return;
    }
    // The chances are drawn on every tenth tick. At tick 80 they are 1 in 200 / 11 = 18 for the
    // strike and 1 in 100 / 17 = 5 for the plain return; by tick 250 the second is 100 / 51 = 1,
    // so a return is tried for certain.
    if (StateTime % 10 != 0) {
        ++StateTime;
        return;
    }
    // The chances grow the longer he stays away.
    if (oneIn(200 / ((StateTime + 8) / 8)))
        teleportBehind(12, 40, 2943);
    else if (oneIn(100 / ((StateTime + 5) / 5)))
        teleportBehind(13, 110, 1664);
    else
        ++StateTime;
}

void RuzidoziBoss::reappear()
{
    const bool striking = CurState == 12;
    CurFrame = (striking ? 2943 : 1664) + StateTime;
    // Appearing with the strike, he changes to Attribute 1 at tick 10, frame 2953, just where the
    // hit window below opens.
    Attribute = striking && StateTime >= 10 ? 1 : 4;
    if (StateTime == 0) {
        getHeight();
        setCurHeight();
        sound(92);
    }
    if (striking && between(CurFrame, 2952, 2962))
        scanAttack2(10, 0, 100, 75, 35, 8);
    if (StateTime <= (striking ? 27 : 15)) {
        ++StateTime;
        return;
    }
    go(striking ? 25 : 28);
    Attribute = 1;
    // A pause left over from an earlier blow would freeze the strike on its first frame.
    if (striking)
        AttackPause = 0;
}
