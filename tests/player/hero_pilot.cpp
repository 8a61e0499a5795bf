#include "tests/player/hero_pilot.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <utility>

#include "engine/actors/process_lists.h"
#include "frontend/flow/stage_services.h"
#include "engine/input/keyboard.h"
#include "engine/maps/zmap.h"
#include "engine/video/screen.h"
#include "enemies/drifters/banana.h"
#include "enemies/enemy_info.h"
#include "enemies/gcpu/gcpu.h"
#include "enemies/bolts/bolt1.h"
#include "enemies/bolts/nut1.h"
#include "enemies/monitor/monitor.h"
#include "enemies/motors/condens.h"
#include "enemies/motors/motor.h"
#include "enemies/piano/piano.h"
#include "enemies/snow/snow.h"
#include "enemies/snow/snow_ball.h"
#include "enemies/soldiers/disc1.h"
#include "enemies/soldiers/high_quality.h"
#include "enemies/soldiers/stander1.h"
#include "enemies/soldiers/trans1.h"
#include "enemies/walk_bomb/walk_bomb.h"
#include "heroes/hero_states.h"
#include "heroes/items/item_select_screen.h"
#include "heroes/hero_levels.h"
#include "heroes/moves/hero_moves.h"
#include "heroes/player.h"
#include "objects/items/gems.h"
#include "objects/items/item_base.h"
#include "objects/items/pickups.h"
#include "objects/items/weapons.h"
#include "objects/keys/key_items.h"
#include "objects/machines/rolling_capacitor.h"
#include "objects/terrain/breakables.h"
#include "objects/terrain/elevators.h"
#include "scripts/stage2/gauntlet.h"
#include "scripts/stage2/stage2_switch.h"
#include "scripts/stage7/piano_keyboard.h"
#include "scripts/stage7/puzzle_answers.h"
#include "world/stage_state.h"

namespace autoplayer {

namespace {

// The numbers the game keeps for stages 2 and 3, whose fights a lone hero meets still at the first
// level.
constexpr char kStageTwo = 2, kStageThree = 3, kStageFour = 4;
// Frames a Fight goal waits with no enemy in reach before it counts the fight won.
constexpr int kQuietFrames = 90;
// The state of a capacitor or an iron post once it has burst.
constexpr char kBurst = 3;
// Frames a scene goal waits for its scene before it goes after the foes still standing.
constexpr int kStragglerFrames = 270;
// Frames a scene that has a spot may keep a hero waiting, with none left to fight, before the hero
// goes to the spot (a fight that ended just outside its trigger), and how near it goes.
constexpr int kSceneSpotFrames = 1800, kSceneSpotNear = 6;
// Frames a scene goal waits for its scene when one already took the heroes over on the way.
constexpr int kPlayedFrames = 600;
// Frames without a move before a walk tries a jump.
constexpr int kStuckFrames = 40;
// A kick jumped with no direction held: -1 and 1 fly it west and east.
constexpr int kStraightUp = 2;
// Hero states the pilot reads: the stand, the walk (across, and away from the viewer), the jump,
// the teeter at an edge with the drop to the right or left, the run, and the stand and walk with
// the item bar open.
constexpr char kStand = 1, kWalk = 2, kWalkUp = 3, kJump = 4, kTeeterRight = 5, kTeeterLeft = 6, kRun = 18,
               kBarStand = 75, kBarWalk = 76;
// The fall that ends a jump.
constexpr char kJumpFall = 8;
// The first of the states of a string of blows (the jab, and each blow it runs on into).
constexpr char kFirstBlow = 100;
// The walk's last action after a step east.
constexpr char kWalkedRight = 30;
// The hero's state while it holds an enemy.
constexpr char kCatch = 41;
// Frames of a hold before a throw that charges is let go: well past the charge's start (50),
// short of the hold's end (198).
constexpr int kChargedHold = 110;
// Where a snowman is waited for to throw (beyond its blows, within its throw), and for how many
// frames of a run at most.
constexpr int kSnowRange = 120, kSnowWait = 600;
// How far off a foe on the hero's row is run at, and the frames between two runs.
constexpr int kRunFrom = 72, kRunTo = 140, kRunRest = 600;
// A hero walks no nearer than this to either side of the picture.
constexpr int kEdge = 30;
// Frames a hero waits in the middle of the picture for a foe beyond its edge to follow.
constexpr int kDrawOutFrames = 240;
// How far off a gem or an item is walked to, counted as a foe's distance is.
constexpr int kItemWalk = 240;
// From level 5 on no count of gems brings the next level: they are left lying.
constexpr char kLastGemLevel = 4;
// The power gloves a lone hero keeps for boss 2: gloved all through, its blows fell the boss
// before the diodes it drops crowd the arena (at level 3 with a run's bombs and two spare lives,
// 48 draws: one glove held, 42 fights won and 85 lives lost; eight, 47 and 48). Only those held
// beyond these are put on in the stages before it, unless a hero short of this many spare lives
// meets stage 2's crowds: a game lost there is lost for good (from a new game, with two spare
// lives and its five gloves kept, it was lost in the corridor past the gauntlet).
constexpr int kGlovesForBoss2 = 8, kLivesToKeepGloves = 3;
// How far back a hero goes for a gem about to break, out of the picture if need be.
constexpr int kFadingWalk = 360;
// Frames a hero strikes at a foe from one footing with no blow landing before it tries another.
constexpr int kMissFrames = 150;
// Frames between two presses of the attack key in a string of blows.
constexpr int kChainFrames = 2;
// How near a foe on the hero's floor comes before a walk turns on it.
constexpr int kGuard = 72;
// How far from its partner a hero goes for an enemy: two heroes further apart than the view
// shows hold each other back.
constexpr int kTether = 200;
// Frames a hero tries to get nearer to a foe before it leaves it be.
constexpr int kGiveUpFrames = 4 * kStuckFrames;
// How far below the hero's floor a foe's ground may lie for the hero to follow it there.
constexpr int kDrop = 32;
// How far above a foe's floor the ground a hero strikes it from may lie: higher, the blow passes
// over a small foe's head.
constexpr int kAbove = 6;

// A banana's states (it trips a hero in all but the flight, the fall and the blinking after a
// trip), and the frames before one comes where none lies on the hero's ground.
constexpr char kBananaWait = 0, kBananaSetOff = 1, kBananaSliding = 2, kBananaStop = 3, kBananaTurn = 4,
               kBananaFlung = 5, kBananaFalling = 6, kBananaBlinking = 7;
constexpr int kNoBanana = 100000;
// The ticks a banana waits, lies blinking after a trip, and sets off for.
constexpr int kBananaWaitTicks = 110, kBananaBlinkTicks = 160, kBananaSetOffTicks = 10;

// Whether a banana flies off a hero it tripped, or falls.
bool bananaInFlight(const Realactor& b) { return b.CurState == kBananaFlung || b.CurState == kBananaFalling; }

// Whether a banana trips a hero at its feet now: not in flight, nor while it lies blinking after
// a trip, but for the blink's last `ending` ticks (one soon up is as good as up).
bool bananaTrips(const Realactor& b, int ending = 0)
{
    return !bananaInFlight(b) && (b.CurState != kBananaBlinking || b.StateCount >= kBananaBlinkTicks - ending);
}

// How high a step a hero walks up, and how deep a drop it walks off and lives.
constexpr int kStep = 6, kSafeDrop = 128;
// How high a step a hero takes with a hop from its walk (its jump rises far higher).
constexpr int kHop = 16;

// The ground a hero's feet stand on at (x, y): the highest under its two feet and its middle.
int footing(int x, int y) { return std::max({getZHeight(x - 8, y), getZHeight(x, y), getZHeight(x + 8, y)}); }

// The steps a walk counted by HeroPilot::stepsTo takes from (x, y); -1 where none leads from
// there, off the map, or with none counted.
int stepsAt(const std::vector<int>& steps, int x, int y)
{
    return steps.empty() || x < 0 || y < 0 || x / 8 >= X_ZTile || y / 8 >= Y_ZTile
               ? -1
               : steps[static_cast<size_t>(x / 8 + y / 8 * X_ZTile)];
}

// Whether a jump from where the hero stands, the way (dx, dy) leads, would come down on ground
// deeper below it than a hero lives through: where a standing jump lands, some 32 to 40 pixels
// on, half that in depth. (Over a narrow drop onto a floor beyond, the jump is the way down.)
bool jumpOverDrop(const Player& p, int dx, int dy)
{
    for (int d : {32, 40})
        if (getZHeight(p.X + dx * d, p.Y + dy * d / 2) + kSafeDrop < p.FloorHeight)
            return true;
    return false;
}

// Whether the hero's key ring holds key `code`.
bool holdsKey(const Player* h, int code)
{
    const ItemNode* start = h && h->ItemScreen ? h->ItemScreen->CurKey : nullptr;
    const ItemNode* n = start;
    do {
        if (!n)
            return false;
        if (n->Code == code)
            return true;
        n = n->next;
    } while (n != start);
    return false;
}


// The unit step (-1, 0 or 1 across and in depth) from the hero toward a goal it is not yet near.
std::pair<int, int> stepToward(const Player& p, const Goal& g)
{
    const auto unit = [&g](int to, int at) { return to > at + g.near ? 1 : to < at - g.near ? -1 : 0; };
    return {unit(g.x, p.X), unit(g.y, p.Y)};
}

// Whether a snowman is winding up its punch or its double strike, up to the last frame either
// strikes in: they take 10 and 14 off a hero, but reach only a few rows off its own.
bool snowWindingUp(const Realactor& e)
{
    return dynamic_cast<const Snow*>(&e) &&
           ((e.CurState == 20 && e.CurFrame <= 643) || (e.CurState == 21 && e.CurFrame <= 771));
}

// How far off its row a motor swings at a hero, and its blows land: as far as a hero's jab
// lands on it.
constexpr int kMotorRows = 11;
// How far along its rows a motor starts a swing at a hero (its lunge's start and its half width),
// and a step more; and the ticks before it picks its next move by which a hero is off its rows.
constexpr int kMotorAlong = 90 + 16 + 12, kMotorMargin = 24;

// The ticks before a motor next picks a move, which is a swing at a hero standing within its rows
// then (0 while a swing of its own still has blows to land, or for a state not read here): its
// stand, its walk, its swings and its reels each run out after so many ticks.
int motorPicksIn(const Motor& m)
{
    using namespace motorstate;
    using namespace motorruns;
    // A swing picks again once its blow's frames are through and its run is out.
    const auto left = [](const FrameRun& run, int at) { return std::max(0, run.last() + 1 - at); };
    const Reactions& r = m.reactions();
    switch (m.CurState) {
    case E_STAND: return left(STAND, m.ActCount);
    case E_STAND2: return left(BSTAND2, m.ActCount);
    case E_WALK: return left(WALK, m.ActCount);
    case E_ATTACK1: return m.ActCount <= FE_HEAVYATTACK - ATTACK1.first ? 0 : left(ATTACK1, m.ActCount);
    case E_ATTACK2: return m.ActCount <= FE_SPINATTACK - ATTACK2.first ? 0 : left(ATTACK2, m.ActCount);
    case E_ATTACK3: return m.ActCount < FE_LIGHTATTACK - ATTACK3.first ? 0 : left(ATTACK3, m.ActCount);
    case E_STRUCK1: return left(r.struck1, m.StateTime);
    case E_RSTRUCK1: return left(r.rstruck1, m.StateTime);
    case E_STRUCK2: return left(r.struck2, m.StateTime);
    case E_STRUCK3: return left(r.struck3, m.StateTime);
    case E_AIRSTRUCK: return left(r.airstruck, m.StateTime);
    case E_DSTRUCK: return left(r.dstruck, m.StateTime);
    default: return 0;
    }
}

// Whether a motor but `except`, on the hero's floor and near it along its rows, has row `y` within
// `rows` of its own, and `is` holds for it.
template <class Is>
bool motorAt(const Player& p, int y, int rows, const Realactor* except, Is is)
{
    for (ActorProcesslist* list : {&EnemyList, &Enemy2List})
        for (const Realactor* f = list->head; f; f = f->next)
            if (const auto* m = dynamic_cast<const Motor*>(f);
                m && f != except && f->HP > 0 && std::abs(f->FloorHeight - p.FloorHeight) <= kStep &&
                std::abs(f->X - p.X) <= kMotorAlong && std::abs(f->Y - y) <= rows && is(*m))
                return true;
    return false;
}

// The rows off a foe's own from which a hero's jab still lands on it (fewer than the two half
// depths) while the foe starts no blow at all: the snowman swings only at a hero within 9 rows
// of its own, the piano within 4, the capacitor within its half depth. None (to 0) for the
// others. Two heroes keep off the capacitor's rows: on them, one its discharge knocks down lies
// in its reach and is struck again as it gets up, again and again while its partner fights on.
// A lone hero fights it on its row, where its strings of blows hold it reeling.
struct SafeRows {
    int from = 0, to = 0;
};
SafeRows safeRows(const Player& p, const Realactor& e)
{
    const int reach = p.HalfDepth + e.HalfDepth - 1;
    if (dynamic_cast<const Snow*>(&e))
        return {10, reach};
    if (dynamic_cast<const Piano*>(&e))
        return {5, reach};
    // A motor is struck from the edge of its rows, a short step from out of them (see waitOffMotor).
    if (dynamic_cast<const Motor*>(&e))
        return {kMotorRows - 4, kMotorRows - 1};
    if (const Player* other = p.partnerHero();
        dynamic_cast<const Condens*>(&e) && other && *other->constants().isLive == 1)
        return {e.HalfDepth + 2, reach};
    return {};
}

// Whether an enemy is in the middle of a blow at whoever stands in front of it: the soldiers'
// punch (and the brawler's dash and ram).
bool swinging(const Realactor& e)
{
    if (snowWindingUp(e))
        return true;
    // The brawler also punches as it gets up from a knock-down.
    if (const auto* t = dynamic_cast<const Trans1*>(&e))
        return (e.CurState == 4 && t->ActCount <= 25) || e.CurState == 6 || e.CurState == 7 || e.CurState == 8;
    // The capacitor's strike, its charged discharge up to the end of its last window, and the
    // sparks it throws off as it reels from a heavy blow, bursts or comes back.
    if (dynamic_cast<const Condens*>(&e))
        return (e.CurState == 3 && e.CurFrame <= 156) || (e.CurState == 9 && e.CurFrame <= 504) ||
               (e.CurState == 5 && e.CurFrame >= 240 && e.CurFrame <= 277) || (e.CurState == 15 && e.CurFrame <= 699) ||
               (e.CurState == 81 && e.CurFrame <= 663);
    // Up to the last tick a punch or a lunge strikes in; the rest of it leaves them open.
    if (const auto* s = dynamic_cast<const Stander1*>(&e))
        return e.CurState == 20 && s->AttackTick <= 7;
    if (dynamic_cast<const Disc1*>(&e))
        return e.CurState == 20 && e.StateTime <= 31;
    return false;
}

// Whether stage 7's monitor is winding up or in its strike at a hero where it stands: it winds up
// 20 ticks at a hero up to 100 px ahead, then strikes again after each hit while the hero stays
// within 12 rows of it (each hit holds the hero for the next: a tenth of a bar and more), and once
// more about its tick 57. The hero steps out of its rows before it lands.
bool monitorStrikesAt(const Realactor& f, const Player& p)
{
    constexpr char kStrike = 9;
    constexpr int kLastTick = 58, kReach = 110, kRows = 17, kHeight = 16;
    const bool facing = f.Flip == 1 ? p.X <= f.X : p.X >= f.X;
    return dynamic_cast<const Monitor*>(&f) && f.CurState == kStrike && f.StateTime <= kLastTick && facing &&
           std::abs(p.X - f.X) <= kReach && std::abs(p.Y - f.Y) < kRows && std::abs(p.FloorHeight - f.FloorHeight) <= kHeight;
}

// The piano's keyboard while it waits for its answer (every step on one of its keys then sounds
// a note), or none.
const ControlPianoKeyboard* listeningPiano()
{
    for (const Effectactor* a = EffectList.head; a; a = a->next)
        if (const auto* k = dynamic_cast<const ControlPianoKeyboard*>(a); k && k->State == ControlPianoKeyboard::PIANO_LISTEN)
            return k;
    return nullptr;
}

// Whether the piano's newest notes are the answer's first few: a hero is part way through it.
bool answerUnderWay(const ControlPianoKeyboard& k)
{
    for (int n = std::size(stage7::PassData) - 1; n >= 1; --n) {
        bool under = true;
        for (int i = 0; i < n && under; ++i)
            under = k.History[i] == stage7::PassData[n - 1 - i];
        if (under)
            return true;
    }
    return false;
}

// Whether the hero, or a step of `rows` either way in depth from it, treads on one of the
// listening piano's keys while its answer is under way (a wrong note starts the answer over).
bool byListeningKeys(const Player& p, int rows)
{
    if (const ControlPianoKeyboard* k = listeningPiano(); k && answerUnderWay(*k))
        for (const auto& key : k->Keys)
            for (int dy : {-rows, 0, rows})
                if (key && key->isIn(p.X, p.Y + dy, p.Z))
                    return true;
    return false;
}

// Whether a capacitor is in its charged discharge, up to the end of its last window.
bool discharging(const Realactor& e)
{
    return dynamic_cast<const Condens*>(&e) && e.CurState == 9 && e.CurFrame <= 504;
}

// The berth a hero gives the guard: it swats one that comes within 65 pixels, and a hero knocked
// back by another foe's blow lands further on.
constexpr int kGuardSwat = 68;

// Whether an enemy stands within the guard's reach.
bool byTheGuard(const Realactor& e)
{
    for (const Realactor* g = EnemyList.head; g; g = g->next)
        if (dynamic_cast<const HighQuality*>(g) && std::abs(g->X - e.X) < kGuardSwat && std::abs(g->Y - e.Y) < 20)
            return true;
    return false;
}

// Whether an enemy stands ready to strike: on its feet, not reeling from a blow (the reactions
// are numbered from 50 on), nor knocked into the air.
bool ready(const Realactor& e) { return e.HP > 0 && e.CurState > 0 && e.CurState < 50 && e.InAir == 0; }

// Whether a bolt stands where its punch lands on the hero, or punches at it now. It punches at a
// hero within 35 pixels across and some 30 rows off its own, further than a jab reaches, and the
// punch lands up to a dozen rows off: on its ticks 26 to 35, and again every 57 ticks while the
// hero stays there.
bool boltPunchesAt(const Realactor& e, const Player& p)
{
    constexpr char kPunch = 90;
    constexpr int kLastLandingTick = 35, kAcross = 36, kRows = 12;
    return dynamic_cast<const BoltBase*>(&e) && e.HP > 0 && e.InAir == 0 &&
           (ready(e) || (e.CurState == kPunch && e.StateTime <= kLastLandingTick)) &&
           std::abs(e.FloorHeight - p.FloorHeight) <= 6 && std::abs(e.X - p.X) < kAcross && std::abs(e.Y - p.Y) <= kRows;
}

// Whether any bolt's punch reaches the hero where it stands.
bool boltWithinPunch(const Player& p)
{
    for (ActorProcesslist* list : {&EnemyList, &Enemy2List})
        for (const Realactor* e = list->head; e; e = e->next)
            if (boltPunchesAt(*e, p))
                return true;
    return false;
}

// The tick of the brawler's punch from which it strikes.
constexpr int kBrawlerPunchLands = 15;
// How far in front of itself a ready enemy's blow reaches a hero on its row.
constexpr int kTheirReach = 44;
// A jump kick at a soldier starts this far from it: out of its punch's reach, and near enough
// that the kick's flight ends on it.
constexpr int kKickFrom = 34, kKickTo = 54;

}  // namespace

HeroKeys boundKeys(int hero)
{
    if (hero == 2)
        return {P2UpKey, P2DownKey, P2LeftKey, P2RightKey, P2AttackKey, P2JumpKey};
    return {P1UpKey, P1DownKey, P1LeftKey, P1RightKey, P1AttackKey, P1JumpKey};
}

uint8_t itemKey(int hero) { return hero == 2 ? P2ItemKey : P1ItemKey; }

uint8_t HeroPilot::powerGloveKey() const
{
    return quickItemKey(playtest::kPowerGloveItem, hero_ == 1 ? PlayerCPU::PlayPosition : PlayerFAN::PlayPosition);
}

bool sceneHolds(const Player& hero)
{
    const HeroStateFunc stand = hero.constants().table[1];
    return hero.heroIndex() == 2 ? stand == FAN_StandEvent || stand == FAN_StandEvent2
                                 : stand == CPU_StandEvent || stand == CPU_StandEvent2;
}

bool HeroPilot::heldByAScene(const Player& hero) const
{
    // A scene holds the hero by the stand and the walk it puts in their places. A speed glove
    // that runs out gives the hero its own stand back in the middle of a scene, and the walk the
    // scene put in is then all that tells the hold: a player that took the stand for the scene's
    // end walked the hero off the scene's mark, and the scene waited for it there for good. The
    // walk counts only where a lone hero puts its gloves on, with the words or without (a glove
    // that ran out in the rescue's talk, the words typed from there on, left the hero to its
    // player's walk, and the talk waited for good): elsewhere it can stay in the table after the
    // scene that put it there is over (boss 2's arena).
    if (sceneHolds(hero))
        return true;
    if (paired_ || !(CurStage == kStageTwo || CurStage == kStageThree))
        return false;
    return hero.constants().table[2] == (hero.heroIndex() == 2 ? FAN_WalkEvent : CPU_WalkEvent);
}

Player* HeroPilot::hero() const
{
    Player* p = hero_ == 2 ? static_cast<Player*>(PlayerFANPTR) : static_cast<Player*>(PlayerCPUPTR);
    const char live = hero_ == 2 ? FANIsLive : CPUIsLive;
    return live == 1 ? p : nullptr;
}

void HeroPilot::begin(const Leg& leg)
{
    releaseAll();
    leg_ = leg;
    at_ = 0;
    quiet_ = 0;
    sawScene_ = false;
    still_ = 0;
    barWait_ = 0;
    keyUsed_ = false;
    fighter_.reset();
    if (gatherer_)
        gatherer_->letGo();
    partner_ = nullptr;
    boarding_ = false;
    partnerHeld_ = false;
    leftBe_.clear();
    offWay_ = false;
    sceneAhead_ = false;
    forgetTheCharge();
    bananaStepUntil_ = 0;
    climb_.clear();
    tried_.clear();
    passedBy_.clear();
    itemWays_.clear();
    cooling_ = false;
    kicking_ = 0;
    kickRest_ = 0;
    staleFoe_ = nullptr;
    dry_ = 0;
    chased_ = nullptr;
    dodged_ = 0;
    thundered_ = 0;
    steppingOff_ = 0;
    gemFoes_.clear();
    toRunStart_ = false;
}

void HeroPilot::next(const char* why)
{
    const Player* p = hero();
    log_ += "frame " + std::to_string(frames_) + ": " + leg_[at_].what + " " + why;
    if (p)
        log_ += " at " + std::to_string(p->X) + "," + std::to_string(p->Y) + " z " + std::to_string(p->Z);
    log_ += "\n";
    offWay_ = false;
    toRunStart_ = false;
    ++at_;
    quiet_ = 0;
    sawScene_ = false;
    still_ = 0;
    boarding_ = false;
    partnerHeld_ = false;
    leftBe_.clear();
    climb_.clear();
    pickStruck_ = 0;
    // A charge at the rock ends with the rock: left counted, it kept the hops over the bananas
    // off for the rest of the stage.
    forgetTheCharge();
}

void HeroPilot::forgetTheCharge()
{
    charged_ = 0;
    lure_ = Lure::None;
    lureWait_ = 0;
}

void HeroPilot::frame()
{
    ++frames_;
    for (uint8_t k : tapped_)
        clock_.release(k);
    tapped_.clear();
    fought_ = nullptr;
    // A foe kept by its address is forgotten once it has left the enemy lists: a new one can be
    // made where it was, and would be taken for it (how soon depends on the allocator, so the
    // run would not be the same in every build).
    const auto gone = [](const Realactor* kept) {
        for (ActorProcesslist* list : {&EnemyList, &Enemy2List})
            for (const Realactor* e = list->head; e; e = e->next)
                if (e == kept)
                    return false;
        return true;
    };
    std::erase_if(leftBe_, gone);
    std::erase_if(gemFoes_, [&gone](const GemFoe& f) { return gone(f.foe); });
    Player* p = hero();
    if (!p) {
        releaseAll();
        return;
    }
    if (p->InAir == 0)
        inSwitch_ = inSunkSwitch(*p);
    // A second player's join moves the first one's keys to another layout: what was held under
    // the old one is let go (the partner's keys now).
    const HeroKeys bound = boundKeys(hero_);
    if (bound.up != keys_.up || bound.down != keys_.down || bound.left != keys_.left || bound.right != keys_.right ||
        bound.attack != keys_.attack || bound.jump != keys_.jump)
        releaseAll();
    keys_ = bound;
    if (heldByAScene(*p)) {
        // A scene that takes the heroes over before the goal that waits for it ends the goal
        // before: the walk that leads to it has brought them where it led, the fight before it
        // is won (its last enemy can fall less than a fight's quiet time before the scene).
        if (goal() && goal()->kind != Goal::Scene && at_ + 1 < leg_.size() && leg_[at_ + 1].kind == Goal::Scene)
            next("taken over by a scene");
        // One that comes further ahead of its goal (a fight that took the hero where it starts)
        // is owed to the next scene goal.
        else if (!sawScene_ && goal() && goal()->kind != Goal::Scene)
            sceneAhead_ = true;
        sawScene_ = true;
        releaseAll();
        return;
    }
    const Goal* g = goal();
    if (g && g->untilLevel > 0 && p->Level >= g->untilLevel) {
        next("at its level");
        g = goal();
    }
    // Whatever the frame's moves, none of the hero's own steps takes it onto a live fence.
    struct OffTheFence {
        HeroPilot& pilot;
        const Player& p;
        ~OffTheFence()
        {
            pilot.keepOffTheFence(p);
            pilot.keepOffTheMines(p);
            pilot.keepOffTheLurkers(p);
            pilot.keepOffTheBananas(p);
            pilot.keepOffTheRollingRows(p);
        }
    } const offTheFence{*this, *p};
    if (steppingOff_ != 0 && stepOffTheRollingRows(*p))
        return;
    if (g && g->kind == Goal::Boss) {
        // A boss's scene that holds the partner waits for this hero to stand too: the fight
        // waits with it.
        if (partner_ && sceneHolds(*partner_)) {
            releaseAll();
            return;
        }
        fightBoss(*g);
        return;
    }
    if (g && gatherShower(*p, *g))
        return;
    // The hero a goal ahead waits by its partner, but not on the band's walks past its crowd: the
    // partner left behind there is held in the crowd, and a hero that came back to wait by it was
    // beaten down among the foes beside it (two heroes worn out by boss 3 lost 19 lives over 16
    // shuffles on that walk, 10 going on its way).
    if (partner_ && ahead_ && p->CurState != kCatch && !(g && g->keepThunder && !words_)) {
        leaveWay(*p);
        keepBy(*p, *partner_);
        return;
    }
    if (kicking_ != 0 && kickOn(*p))
        return;
    if (running_ != 0 && runOn(*p))
        return;
    if (frames_ < runQuiet_) {
        // Just after a run, or a run's start given up: a press of the same direction now would
        // run again, where the goal walks.
        releaseAll();
        return;
    }
    if (!words_ && clearOfLurker(*p))
        return;
    if (!words_ && (offBananasRows(*p) || overBanana(*p)))
        return;
    if (g && p->CurState == kCatch && dynamic_cast<const PlayerFANCatchAttack2*>(p)) {
        // A hero whose hold charges its throw holds on until the charge has built, and throws,
        // ahead and over its shoulder by turns: the charged throw strikes harder than any knee.
        releaseAll();
        if (chargeFrame_ + 1 != frames_)
            ++charges_;
        chargeFrame_ = frames_;
        if (p->ActCount >= kChargedHold) {
            const bool behind = charges_ % 2 == 0;
            hold((p->Flip == 0) != behind ? keys_.right : keys_.left, true);
            if (frames_ % 6 == 0)
                tapKey(keys_.attack);
        }
        return;
    }
    if (g && p->CurState == kCatch) {
        // Holding an enemy: knee strikes until it is thrown or falls; in fair play it is thrown
        // straight away, ahead, where it bowls over what stands there.
        if (!words_) {
            releaseAll();
            hold(p->Flip == 0 ? keys_.right : keys_.left, true);
        }
        if (frames_ % 6 == 0)
            tapKey(keys_.attack);
        return;
    }
    if (!g) {
        releaseAll();
        return;
    }
    // The jump key held through a few of the walk's hops, the fight's thunders or a run's jump
    // adds up, and opens the item bar: a hero walking with it open turns it with each jump it
    // presses rather than jumping, and strikes nowhere. One the pilot did not open for an item
    // or a key is closed by its own key before any goal goes on.
    if (*p->constants().itemFlag == 0 && barWait_ == 0 && !keyUsed_)
        barOpened_ = false;
    if (!barOpened_ && (p->CurState == kBarStand || p->CurState == kBarWalk) && g->kind != Goal::UseKey &&
        g->kind != Goal::UseItem) {
        releaseAll();
        if (frames_ % 8 == 0)
            tapKey(itemKey(hero_));
        return;
    }
    if (g->kind == Goal::Clear) {
        const Realactor* e = nullptr;
        for (ActorProcesslist* list : {&EnemyList, &Enemy2List})
            for (const Realactor* f = list->head; f; f = f->next)
                if ((f->Attribute & 1) && f->HP > 0 && f->X >= g->x && f->X < g->toX && f->Y >= g->y && f->Y < g->floor &&
                    (!e || std::abs(f->X - p->X) + std::abs(f->Y - p->Y) < std::abs(e->X - p->X) + std::abs(e->Y - p->Y)))
                    e = f;
        // One knocked down is out of the lists only a while after it falls.
        quiet_ = e ? 0 : quiet_ + 1;
        if (!e) {
            releaseAll();
            if (quiet_ >= kQuietFrames)
                next("cleared");
            return;
        }
        if (!words_ && thunder(*p))
            return;
        chase(*p, *e);
        return;
    }
    if (g->kind == Goal::Burst) {
        if (!burst(*p, *g))
            next("burst");
        return;
    }
    if (g->kind == Goal::Beat) {
        const ENEMYINFO* a = enemyInfoSlot(g->x);
        const ENEMYINFO* b = enemyInfoSlot(g->y);
        const Realactor* e = a && a->alive && a->actor ? a->actor : b && b->alive && b->actor ? b->actor : nullptr;
        if (!e) {
            next("beaten");
            return;
        }
        chase(*p, *e);
        return;
    }
    if (g->kind == Goal::Break) {
        // Without the words the foes that come to the rock are beaten before the charge is built:
        // their blows break it off, each time, and the hero's back is turned to them.
        if (!words_ && charged_ == 0 && p->CurState <= kWalk) {
            if ((fought_ = foe(*p, kGuard))) {
                if (!toFarSide(*p, *fought_))
                    strike(*p, *fought_);
                return;
            }
        }
        if (!breakRock(*p, *g))
            next("broken");
        return;
    }
    if (g->kind == Goal::Pick) {
        // On its last life a hero keeps nothing for later that three quarters of a bar lacks: a
        // bar run out on the way costs the game, not a life.
        constexpr int kLastLifeHungry = 75;
        const int hungry = g->hungry > 0 && *p->constants().lives == 0 ? std::max(g->hungry, kLastLifeHungry) : g->hungry;
        if (hungry > 0 && p->Energy * 100 >= p->MaxEnergy * hungry)
            next("kept for later");
        else if (lifeForThePartner(*p, *g))
            next("left to the partner");
        else if (!pickUp(*p, *g))
            next("taken");
        return;
    }
    if (g->kind == Goal::Strike) {
        // The scene that takes the hero over ends it, into the scene goal after it.
        strikeEastFrom(*p, g->x, g->y, g->near, g->code == 1);
        return;
    }
    if (g->kind == Goal::Wait) {
        // A player who waits turns the pages of a talk that does not hold the hero's stand.
        constexpr uint8_t kEnter = 0x1C;
        constexpr int kPageFrames = 20;
        releaseAll();
        if (g->code == 1 && quiet_ == 0 && p->CurState != kStand)
            return;
        if (++quiet_ >= g->x)
            next("waited");
        else if (quiet_ % kPageFrames == 0)
            tapKey(kEnter);
        return;
    }
    if (g->kind == Goal::UseKey) {
        // The partner without the key stands by until the key is used.
        if (!keyUsed_ && !holdsKey(p, g->x)) {
            const Player* partner = p->partnerHero();
            const bool partnerHolds = partner && *partner->constants().isLive == 1 && holdsKey(partner, g->x);
            if (partnerHolds || partnerHeld_) {
                // Stood by where the foes come at the lock, it keeps them off both heroes.
                if (partnerHolds && fendOffAtTheLock(*p))
                    return;
                releaseAll();
                if (!partnerHolds)
                    next("used by the partner");
                partnerHeld_ = partnerHolds;
                return;
            }
            // Neither holds it, this hero come to the goal after its partner used it.
            if (partner && *partner->constants().isLive == 1) {
                releaseAll();
                next("used by the partner before");
                return;
            }
        }
        if (!keyUsed_ && backOntoTheLock(*p, *g))
            return;
        if (!keyUsed_ && fendOffAtTheLock(*p))
            return;
        useByBar(*p, g->x);
        return;
    }
    if (g->kind == Goal::UseItem) {
        if (!putToUse(*p, g->x))
            next("in use");
        return;
    }
    if (g->kind == Goal::Join) {
        joinPartner();
        return;
    }
    if (g->kind == Goal::LoseLives) {
        // A hero comes back where it last stood on a floor: it jumps in from the edge, and is
        // steered east in the air, so as to stand at the edge again for the next life (walked
        // in, it would come back on the pit's floor).
        const bool atEdge = std::abs(p->X - g->x) <= 12 && std::abs(p->Y - g->y) <= 12;
        if (!atEdge && p->CurState <= 2) {
            steer(*p, g->x, g->y, g->near);
        } else if (atEdge && p->CurState == kJump) {
            hold(keys_.right, true);
        } else {
            releaseAll();
            if (atEdge && p->CurState == kStand && frames_ % 8 == 0)
                tapKey(keys_.jump);
        }
        return;
    }
    if (g->kind == Goal::Hop) {
        hopOver(*p, *g);
        return;
    }
    if (g->kind == Goal::Leap) {
        leapOver(*p, *g);
        return;
    }
    if (g->kind == Goal::Ride) {
        rideLift(*p, *g);
        return;
    }
    if (g->kind == Goal::Scene && sawScene_) {
        sceneAhead_ = false;
        next("over");
        return;
    }
    // A fight, or the wait for a scene, beats every enemy in reach; on a walk only one that
    // holds the hero up is fought.
    const bool fighting = g->kind == Goal::Fight || g->kind == Goal::Scene || g->kind == Goal::FightOut ||
                          g->kind == Goal::Hunt || g->kind == Goal::Waves;
    const bool holding = g->kind == Goal::FightOut && g->near > 0;
    // The gauntlet's fight is over when its fence sinks: a hero still fighting then turns on the
    // foes that stand beyond its north edge, out of reach, while the diodes that drift in after
    // the waves strike it time after time. (With the words too: there a disc beyond the north
    // edge and a soldier below the west one, come after the waves, kept the quiet the goal waits
    // for from ever coming.)
    if (g->kind == Goal::Waves && gauntletOver()) {
        releaseAll();
        next("the fence sunk");
        return;
    }
    // A player takes what the fights leave lying: the gems level the heroes up. One who wins by
    // fair play also turns on what comes after it on a walk rather than taking blows in the back.
    if (!words_ && g->kind == Goal::Walk && hopBombs(*p, *g))
        return;
    // A gate opens only while both heroes stand in its doorway and shuts again as soon as either
    // steps out: there they stand their ground and take what comes, the thunder their only answer.
    // (A step aside from a brawler's punch shut the gate four ticks short of open, and the crowd
    // that gathered round kept it shut for a thousand frames more.)
    if (!words_ && g->kind == Goal::Gate && partner_ && inDoorway(*p, *g) && inDoorway(*partner_, *g)) {
        if (!thunder(*p))
            steer(*p, g->x, g->y, g->near);
        return;
    }
    if ((!words_ && thunder(*p)) || tend(*p) || (!words_ && p->CurState <= 2 && dodge(*p, nullptr, 0)))
        return;
    // A walk past foes turns on none that only follow: it stops only for one that holds it up.
    // A hero the words keep unhurt may still turn on what comes near: the gems its foes drop
    // level it up for the fights it plays without them.
    const int guard = (words_ && !forGemsNow()) || g->past ? 0 : kGuard;
    const int reach = holding ? 60 : fighting ? 320 : still_ >= kStuckFrames / 2 ? std::max(48, guard) : guard;
    // A walk that jumps up out of a sunk floor switch lands on the floor above before it turns on
    // a foe there: turned in the air, it steers back down into the switch, and out again, for good.
    const bool climbing = !words_ && g->kind == Goal::Walk && p->InAir != 0 && inSwitch_;
    fought_ = reach > 0 && !climbing ? foe(*p, reach) : nullptr;
    if (!fought_ && g->kind == Goal::Hunt && enemyInView(*p))
        quiet_ = 0;
    if (const Realactor* e = fought_) {
        quiet_ = 0;
        // A foe that no blow of the hero's hurts for long is left be where the walk turned on it
        // for its gems, and on a lone hero's walk in stages 2 to 4 in fair play: one that followed
        // it up the gauntlet's ramp stood on the corridor above the ramp's edge, and the hero below
        // struck at the air there; a soldier that stood still at the top edge of stage 4's ramp C
        // held the walk onto the landing till the leg ran out of frames, and so did a bolt at the
        // north edge of stage 3's ramp up from the door's floor, punching the air over the hero.
        if (((words_ && forGemsNow()) ||
             ((aloneFairIn(kStageTwo) || aloneFairIn(kStageThree) || aloneFairIn(kStageFour)) && g->kind == Goal::Walk)) &&
            !hurting(*e))
            return;
        if (toFarSide(*p, *e))
            return;
        strike(*p, *e);
        // A hunt leaves be a foe it has got no nearer to for long: one on ground of the hero's
        // height beyond a wall or a drop (a hero knocked off the floor the hunt is on); the
        // goals after the hunt lead the hero back.
        if (g->kind == Goal::Hunt && still_ >= 2 * kGiveUpFrames) {
            leaveBe(e);
            still_ = 0;
        }
        return;
    }
    if (fighting) {
        releaseAll();
        if (g->kind == Goal::Waves && mineTheWaysIn(*p))
            return;
        if ((g->kind == Goal::Fight || g->kind == Goal::Hunt) && ++quiet_ >= kQuietFrames)
            next("won");
        // A lone hero in fair stage 2 waits out the gauntlet's lulls: the next wave can stand
        // beyond the fence longer than the quiet the goal counts, and a hero that had walked on
        // met it on the way to the corner, fighting only what held it up.
        else if (g->kind == Goal::Waves && !(aloneFairIn(kStageTwo) && gauntlet()) && ++quiet_ >= g->code)
            next("won");
        else if (g->kind == Goal::Scene && sceneAhead_ && ++quiet_ >= kPlayedFrames) {
            // Long at its spot with none coming: the scene played when the hero came by before.
            sceneAhead_ = false;
            next("played before");
        } else if (g->kind == Goal::Scene && g->near > 0 && aloneFairIn(kStageThree)) {
            // Back to the scene's spot by the way the ground gives: a blow that knocked the hero
            // off the floor it lies on left it jumping at the wall below for good.
            walkOn(*p, *g);
        } else if ((g->kind == Goal::Scene || holding) && g->near > 0) {
            steer(*p, g->x, g->y, g->near);
        } else if (g->kind == Goal::Scene && !words_ && !sceneAhead_ && ++quiet_ >= kStragglerFrames) {
            // A scene that waits for the last foes beaten: a player goes and finds those that
            // stand idle out of sight.
            if (const Realactor* e = straggler(*p))
                chase(*p, *e);
            else if (quiet_ >= kSceneSpotFrames && (g->x != 0 || g->y != 0))
                steer(*p, g->x, g->y, kSceneSpotNear);
        }
        return;
    }
    if (g->kind == Goal::Walk && backToTheLift(*p, *g))
        return;
    if (g->kind == Goal::Walk) {
        if (!walkOn(*p, *g))
            next("reached");
        return;
    }
    // In a gate's doorway the gate takes the heroes in: stand still.
    steer(*p, g->x, g->y, g->near);
}

bool HeroPilot::inDoorway(const Player& h, const Goal& g)
{
    // The doorway about the goal's spot (a gate's spot lies 26 east of its corner and 11 south):
    // 23 either way along it, 3 rows in and 4 out.
    constexpr int kAlong = 23, kIn = 3, kOut = 4;
    return *h.constants().isLive == 1 && h.InAir == 0 && std::abs(h.X - g.x) <= kAlong && h.Y >= g.y - kIn &&
           h.Y <= g.y + kOut;
}

bool HeroPilot::forGemsNow() const
{
    const Goal* g = goal();
    return forGems_ && g && g->kind == Goal::Walk;
}

bool HeroPilot::hurting(const Realactor& e)
{
    // A foe turned on for its gems that no blow hurts for long (beyond a drop or a wall, up where
    // no jab reaches) is left be: the walk goes on. Each foe keeps its own count: two turned on by
    // turns at the foot of stage 3's band ramp each started the other's count again, and the walk
    // swayed between them till the leg ran out of frames.
    constexpr int kUnhurtFrames = 4 * kGiveUpFrames;
    const auto foe = std::find_if(gemFoes_.begin(), gemFoes_.end(), [&e](const GemFoe& f) { return f.foe == &e; });
    if (foe == gemFoes_.end()) {
        gemFoes_.push_back({&e, e.HP, 0});
    } else if (e.HP < foe->hp) {
        foe->hp = e.HP;
        foe->frames = 0;
    } else if (++foe->frames >= kUnhurtFrames) {
        leaveBe(&e);
        gemFoes_.erase(foe);
        releaseAll();
        return false;
    }
    return true;
}

bool HeroPilot::walkOn(const Player& p, const Goal& g)
{
    if (backToWay(p) || backToPartner(p))
        return true;
    // A way round counted to a foe's far side in a fight on the walk leads there, not on. (For two
    // heroes with the words too: the stale way and the straight walk took turns at a cell's edge;
    // and for a hero that goes round to the foes it chases for their gems.)
    if ((!words_ || partner_ || forGems_) && !climb_.empty() && (climbX_ != g.x || climbY_ != g.y))
        climb_.clear();
    // Held below the spot (a fight took the hero down off the floor the way runs on), or (two
    // heroes, one waiting for the other) before a wall between it and the spot, beside the gap in
    // the wall, and no nearer for long: the hero goes round by the way the ground gives.
    const auto [dx, dy] = stepToward(p, g);
    const bool walled = partner_ && getZHeight(p.X + dx * 12, p.Y + dy * 6) > p.FloorHeight + kStep;
    if (climb_.empty() && still_ > 0 && still_ % kGiveUpFrames == 0 &&
        (footing(g.x, g.y) > p.FloorHeight + kStep || walled)) {
        climbTo(g.x, g.y);
        if (passedBelow(p, g))
            return false;
    }
    // A straight line back to the way from where a fight took the hero may cut across a floor's
    // corner over a drop; in fair play the hero takes the way the ground gives instead of landing
    // on the ground below, from where the way back up is long.
    if (!words_ && climb_.empty() && dropsOffTheWay(p, g.x, g.y, g.near))
        climbTo(g.x, g.y);
    if (goRound(p) || dash(p, g))
        return true;
    const bool on = steer(p, g.x, g.y, g.near);
    // In stage 2 no walk leads by a drop past its spot's own height: a fight that took the hero
    // along a floor's edge beyond the drop the way goes down (the corridor east of the hall) would
    // have the straight walk step off into the pit beside it, out of the view, again and again.
    if (on && aloneFairIn(kStageTwo)) {
        const int spot = footing(g.x, g.y);
        holdBackFrom(p, 10, [&](int x, int y) {
            const int below = footing(x, y);
            return below + kSafeDrop < p.FloorHeight && below + kSafeDrop < spot;
        });
    }
    return on;
}

bool HeroPilot::backToTheLift(const Player& p, const Goal& g)
{
    // A lone hero in fair stage 2 knocked off the top of a lift it rode, down onto the floor the
    // lift rises from, finds no walk back up: it stood jumping at the lift's side for good. No
    // nearer for long, it rides that lift up again.
    if (!aloneFairIn(kStageTwo) || still_ < 2 * kGiveUpFrames || p.InAir != 0)
        return false;
    const int spot = footing(g.x, g.y);
    if (spot <= p.FloorHeight + kStep)
        return false;
    for (size_t n = at_; n-- > 0;) {
        const Goal& r = leg_[n];
        if (r.kind != Goal::Ride || std::abs(r.floor - spot) > kStep ||
            std::abs(footing(r.x, r.y) - p.FloorHeight) > kStep)
            continue;
        const Goal again = r;
        log_ += "frame " + std::to_string(frames_) + ": " + g.what + " given up for the lift again at " +
                std::to_string(p.X) + "," + std::to_string(p.Y) + " z " + std::to_string(p.Z) + "\n";
        leg_.insert(leg_.begin() + static_cast<std::ptrdiff_t>(at_), again);
        still_ = 0;
        climb_.clear();
        return true;
    }
    return false;
}

bool HeroPilot::backToWay(const Player& p)
{
    // Near enough to the spot it left the way at to go on from here.
    constexpr int kBack = 8;
    if (offWay_ && (std::abs(p.X - wayX_) > kBack || std::abs(p.Y - wayY_) > kBack)) {
        // Back along the floor it came by; a spot it gets no nearer to for long (a blow knocked
        // it off that floor) is given up.
        if (still_ < kGiveUpFrames) {
            steer(p, wayX_, wayY_, kBack / 2);
            return true;
        }
        still_ = 0;
    }
    offWay_ = false;
    return false;
}

bool HeroPilot::heldApartFrom(const Player& p, const Player& partner, int held, int by)
{
    return (p.X <= ViewX + kEdge + held && partner.X >= ViewX + 320 - kEdge - by) ||
           (p.X >= ViewX + 320 - kEdge - held && partner.X <= ViewX + kEdge + by);
}

bool HeroPilot::backToPartner(const Player& p)
{
    // Two heroes share one view. One held at its edge, walking on away from a partner at the far
    // edge that has got no nearer for long (walled in where its way back to this hero leads out
    // past the view's other edge), walks back to the partner until it is by it: the view then
    // follows the partner out.
    constexpr int kHeld = 4, kBy = 60;
    if (words_ || !partner_ || *partner_->constants().isLive != 1) {
        backToPartner_ = false;
        return false;
    }
    if (heldApartFrom(p, *partner_, kHeld, kBy) && still_ >= kGiveUpFrames)
        backToPartner_ = true;
    if (backToPartner_ && std::abs(partner_->X - p.X) + std::abs(partner_->Y - p.Y) <= kBy)
        backToPartner_ = false;
    if (!backToPartner_)
        return false;
    wayToPartner(*partner_, true);
    if (!goRound(p))
        steer(p, partner_->X, partner_->Y, kBy / 2);
    return true;
}

void HeroPilot::wayToPartner(const Player& partner, bool count)
{
    // Counted again as the partner moves on.
    constexpr int kMoved = 32;
    if (!climb_.empty() && std::abs(partner.X - climbX_) + std::abs(partner.Y - climbY_) > kMoved && frames_ % 30 == 0)
        climb_.clear();
    if (climb_.empty() && count)
        climbTo(partner.X, partner.Y);
}

bool HeroPilot::dropsOffTheWay(const Player& p, int toX, int toY, int near)
{
    if (toX != walkStepsX_ || toY != walkStepsY_) {
        walkSteps_ = stepsTo(toX, toY);
        walkStepsX_ = toX;
        walkStepsY_ = toY;
    }
    const auto steps = [this](int x, int y) { return stepsAt(walkSteps_, x, y); };
    const int here = steps(p.X, p.Y);
    if (here < 0 || p.InAir != 0)
        return false;
    // The ground a step ahead, each way the straight walk leads: lower than a step down, and
    // further from the spot than a few cells round a corner would be, or not on a way to it.
    constexpr int kLook = 10, kDetour = 16;
    const int dx = p.X < toX - near ? 1 : p.X > toX + near ? -1 : 0;
    const int dy = p.Y < toY - near ? 1 : p.Y > toY + near ? -1 : 0;
    for (const auto& [sx, sy] : {std::pair{dx, 0}, std::pair{0, dy}, std::pair{dx, dy}}) {
        const int x = p.X + sx * kLook, y = p.Y + sy * kLook;
        const int there = steps(x, y);
        if ((sx != 0 || sy != 0) && footing(x, y) + kStep < p.FloorHeight && (there < 0 || there > here + kDetour))
            return true;
    }
    return false;
}

bool HeroPilot::passedBelow(const Player& p, const Goal& g) const
{
    // Knocked off the floor the spot lies on down onto the ground the way goes on to next (off the
    // upper hall's west edge into the gauntlet, a brawler's punch at the edge), where no walk leads
    // back up to it: the spot is passed, as the way would have passed it. The hero had jumped at
    // the wall below the spot for good.
    if (climb_.empty() || stepsAt(climb_, p.X, p.Y) >= 0 || footing(g.x, g.y) <= p.FloorHeight + kStep)
        return false;
    // The next spot the way walks to, past the items taken in hand on the way, on the hero's
    // ground and walked to from where it stands.
    size_t n = at_ + 1;
    while (n < leg_.size() && leg_[n].kind == Goal::UseItem)
        ++n;
    if (n >= leg_.size() || leg_[n].kind != Goal::Walk || std::abs(footing(leg_[n].x, leg_[n].y) - p.FloorHeight) > kStep)
        return false;
    return stepsAt(stepsTo(leg_[n].x, leg_[n].y), p.X, p.Y) >= 0;
}

void HeroPilot::climbTo(int x, int y)
{
    climb_ = stepsTo(x, y);
    climbX_ = x;
    climbY_ = y;
}

bool HeroPilot::goRound(const Player& p, int straight)
{
    if (climb_.empty())
        return false;
    const int cell = p.X / 8 + p.Y / 8 * X_ZTile;
    const int left = stepsAt(climb_, p.X, p.Y);
    if (left < 0) {
        climb_.clear();  // no walk leads there from here
        return false;
    }
    // The last few steps are the straight walk's.
    if (left <= straight)
        return false;
    const int on = routeAhead(cell, 2);
    steer(p, on % X_ZTile * 8 + 4, on / X_ZTile * 8 + 4, 2);
    // Steered at a cell two steps on, the walk cuts the corner between them; where the hero stands
    // on a floor's very edge (its feet reach past the cells the way counts), the cut steps off it.
    // The way takes no drop deeper than a hero lives through: in fair play no step does either.
    if (!words_)
        holdBackFrom(p, 10, [&](int x, int y) {
            const int below = footing(x, y);
            if (below + kSafeDrop < p.FloorHeight)
                return true;
            // A lone hero also keeps off a drop it lives through where the way does not lead down
            // it: from the ground below, the way back up comes round to the same corner again.
            if (partner_ || below + kStep >= p.FloorHeight || x < 0 || y < 0 || x / 8 >= X_ZTile || y / 8 >= Y_ZTile)
                return false;
            const int there = climb_[static_cast<size_t>(x / 8 + y / 8 * X_ZTile)];
            return there < 0 || there >= climb_[static_cast<size_t>(cell)];
        });
    return true;
}

namespace {

std::vector<int> countSteps(int x, int y, int drop, int climb = kStep)
{
    const int cols = X_ZTile, rows = Y_ZTile;
    if (x < 0 || y < 0 || x / 8 >= cols || y / 8 >= rows)
        return {};
    std::vector<int> ground(static_cast<size_t>(cols * rows));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            ground[static_cast<size_t>(c + r * cols)] = footing(c * 8 + 4, r * 8 + 4);
    // The spot itself is counted at its own height: a foe standing at the foot of a wall is
    // reached on the ground it stands on, not on the wall's top beside it.
    ground[static_cast<size_t>(x / 8 + y / 8 * cols)] = getZHeight(x, y);
    // Outward from the spot's cell, to each cell a hero walks from onto one already counted.
    std::vector<int> steps(ground.size(), -1);
    std::deque<int> open = {x / 8 + y / 8 * cols};
    steps[static_cast<size_t>(open.front())] = 0;
    while (!open.empty()) {
        const int to = open.front();
        open.pop_front();
        const int c = to % cols, r = to / cols;
        const int h = ground[static_cast<size_t>(to)];
        for (const auto& [dc, dr] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            if (c + dc < 0 || c + dc >= cols || r + dr < 0 || r + dr >= rows)
                continue;
            const int from = to + dc + dr * cols;
            const int f = ground[static_cast<size_t>(from)];
            if (steps[static_cast<size_t>(from)] >= 0 || h > f + climb || h + drop < f)
                continue;
            steps[static_cast<size_t>(from)] = steps[static_cast<size_t>(to)] + 1;
            open.push_back(from);
        }
    }
    return steps;
}

}  // namespace

std::vector<int> HeroPilot::stepsTo(int x, int y) { return countSteps(x, y, kSafeDrop); }

std::vector<int> HeroPilot::hopStepsTo(int x, int y) { return countSteps(x, y, kHop, kHop); }

int HeroPilot::routeOn(const std::vector<int>& steps, int cell, int cells)
{
    const int cols = X_ZTile, rows = Y_ZTile;
    for (int n = 0; n < cells && steps[static_cast<size_t>(cell)] > 0; ++n) {
        const int c = cell % cols, r = cell / cols;
        for (const auto& [dc, dr] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
            if (c + dc >= 0 && c + dc < cols && r + dr >= 0 && r + dr < rows &&
                steps[static_cast<size_t>(cell + dc + dr * cols)] == steps[static_cast<size_t>(cell)] - 1) {
                cell += dc + dr * cols;
                break;
            }
    }
    return cell;
}

void HeroPilot::leaveWay(const Player& p)
{
    // The spot the way is left at is one the hero stands on: not the air over a gap it was
    // jumping when its partner fell behind.
    if (offWay_ || p.InAir != 0)
        return;
    offWay_ = true;
    wayX_ = p.X;
    wayY_ = p.Y;
}

bool HeroPilot::steer(const Player& p, int x, int y, int near)
{
    bool right = p.X < x - near, left = p.X > x + near;
    bool down = p.Y < y - near, up = p.Y > y + near;
    // How far ahead of the hero a walk's next step is looked at, across and in depth.
    constexpr int kAheadX = 12, kAheadY = 6;
    // A walk goes both ways at once and cuts the corner: where the corner is the edge of a drop
    // deeper than a safe one, and the spot lies up on this floor, it goes one way first. (A walk
    // goal's own check, `dropsOffTheWay`, goes round by a count of steps to its spot; this one
    // holds for every walk, a chase after a moving foe too, and counts no steps.)
    if (p.InAir == 0 && p.CurState <= kWalkUp && (right || left) && (up || down) &&
        footing(x, y) + kSafeDrop >= p.FloorHeight) {
        const int sx = right - left, sy = down - up;
        const auto ground = [&](int dx, int dy) { return footing(p.X + dx * kAheadX, p.Y + dy * kAheadY); };
        // One way alone that neither drops nor runs into a wall.
        const auto clear = [&](int dx, int dy) {
            const int h = ground(dx, dy);
            return h + kSafeDrop >= p.FloorHeight && h <= p.FloorHeight + kStep;
        };
        if (ground(sx, sy) + kSafeDrop < p.FloorHeight) {
            if (clear(0, sy))
                right = left = false;
            else if (clear(sx, 0))
                down = up = false;
        }
    }
    hold(keys_.right, right);
    hold(keys_.left, left);
    hold(keys_.down, down);
    hold(keys_.up, up);
    if (!(right || left || up || down)) {
        still_ = 0;
        return false;
    }
    // Walking into a step a hero cannot walk up, or held by an enemy: no nearer for a while,
    // it jumps. Not down onto a banana, along the walk's way or straight up: a step into one's
    // feet is held back, and the jump then goes straight up.
    const auto landsClear = [&] {
        return landsClearOfBananas(p, right != left ? right - left : kStraightUp) && landsClearOfBananas(p, kStraightUp);
    };
    const int distance = std::abs(x - p.X) + std::abs(y - p.Y);
    if (x != goalX_ || y != goalY_ || distance < best_ - 3) {
        goalX_ = x;
        goalY_ = y;
        best_ = distance;
        still_ = 0;
    } else if (++still_ % kStuckFrames == 0 && !jumpOverDrop(p, right - left, down - up) && landsClear()) {
        // Held at a floor's edge (a foe on higher ground beyond a gap beside it), a jump would
        // only come down in the gap.
        tapKey(keys_.jump);
        return true;
    }
    // Not a pixel on for long against a step too high, whatever it walked to: in a sunken switch
    // with a foe beside it, the walk's spot and the foe's side take turns before either is seen
    // to come no nearer.
    const bool wall = getZHeight(p.X + (right - left) * kAheadX, p.Y + (down - up) * kAheadY) > p.FloorHeight + kStep;
    if (p.X != frozenX_ || p.Y != frozenY_) {
        frozenX_ = p.X;
        frozenY_ = p.Y;
        frozen_ = 0;
    } else if (++frozen_ % kStuckFrames == 0 && wall && !jumpOverDrop(p, right - left, down - up) && landsClear()) {
        tapKey(keys_.jump);
    }
    return true;
}

Realactor* HeroPilot::foe(const Player& p, int reach) const
{
    Realactor* best = nullptr;
    int bestDistance = 0;
    // Two heroes are held within a view's width of each other: a foe that would draw this one
    // further from its partner than that, and than it stands now, is left to the partner.
    constexpr int kPartnerSpan = 200;
    const Player* partner = nearPartner_ ? p.partnerHero() : nullptr;
    if (partner && *partner->constants().isLive != 1)
        partner = nullptr;
    // What stands outside the fence is out of every hero's reach, with the words or without.
    const Control2Stage2* fence = fenceUp();
    for (ActorProcesslist* list : {&EnemyList, &Enemy2List})
        for (Realactor* e = list->head; e; e = e->next) {
            // A foe with no hit points left is falling, or (a diode) never falls to blows: it is
            // walked through, not fought.
            // A motor down is still fought in a fair fight: the hero waits for it to get up off
            // its rows. A walk goes on past it.
            const bool downMotor = !words_ && fightGoal() && dynamic_cast<const Motor*>(e);
            if (!((e->Attribute & 1) || downMotor) || e->Energy < 0 || e->HP <= 0 || leftBe(e))
                continue;
            // The guard cannot be beaten: a fair player leaves it be, and what stands by it
            // until it comes away.
            // Nor does a hero that turns on foes near its walks for their gems.
            const bool forGems = words_ && forGemsNow();
            if ((!words_ || forGems) && (dynamic_cast<const HighQuality*>(e) || byTheGuard(*e)))
                continue;
            // A walking bomb is not beaten by blows: each one swells it, until one sets it off
            // beside the hero. A fair player walks on past it: it is slower than a hero.
            if ((!words_ || forGems) && dynamic_cast<const WalkBomb*>(e))
                continue;
            // One outside the gauntlet's live fence is out of reach: the hero held off the fence
            // stands at it, jumping, while the drifting diodes come in. One just past its side,
            // within a jab of the hero's feet kept inside, is struck from there: a wave's last
            // foe standing by the fence held the next wave back for good (a stander 22 pixels
            // past it too, punching the air beside the hero).
            constexpr int kInside = 24;
            if (fence && beyondFence(*fence, e->X, e->Y) &&
                beyondFence(*fence, e->X + (e->X < fenceMiddle(*fence) ? kInside : -kInside), e->Y))
                continue;
            if (partner && std::abs(e->X - partner->X) > std::max(kPartnerSpan, std::abs(p.X - partner->X)))
                continue;
            const int dx = std::abs(e->X - p.X), dy = std::abs(e->Y - p.Y);
            // Only what stands on the hero's floor, in or just beside the picture.
            // In fair play, also one a step up or down a ramp that is near enough to strike at the hero.
            // At the special level, also the foe struck at in the frame before while it stays that near a
            // little further off its row: on a ramp each step moves the hero's floor, and a foe there
            // dropped and taken up again step by step is walked to and from and never struck.
            const bool kept = !words_ && p.Level == SpecialLevel && e == staleFoe_ && struckAt_ + 1 == frames_ &&
                              dx <= 48 && dy <= 16;
            const int slack = kept || (!words_ && dx <= 48 && dy <= 8) ? 16 : floorSlack();
            if (dx > reach || dy > reach / 2 || std::abs(e->FloorHeight - p.FloorHeight) > slack || e->X < ViewX - 64 ||
                e->X >= ViewX + 320 + 64)
                continue;
            if (partner_ && std::abs(e->X - partner_->X) > kTether)
                continue;
            // In a fight where no blow has landed for long, the foe fought last frame is kept over
            // one nearer by less than a jab's reach: a hero standing between two, each struck
            // from the side the other stands on (a nut on a slope, from below), turns from one to
            // the other with each step it takes towards either.
            constexpr int kKeep = 24;
            // A lone hero deals first with a bolt whose punch reaches it: fighting the foe beside
            // it, it took the punch again and again from the bolt's reach, beyond its jab's.
            const int distance = !paired_ && !words_ && boltPunchesAt(*e, p)
                                     ? 0
                                     : dx + 2 * dy - (e == staleFoe_ && dry_ > kMissFrames ? kKeep : 0);
            if (!best || distance < bestDistance) {
                best = e;
                bestDistance = distance;
            }
        }
    return best;
}

int HeroPilot::floorSlack() const
{
    // A hunt follows what stands on the hero's floor up or down the first steps of its ramps; so
    // does the chase of named foes, where what stands in the way on a ramp would otherwise be
    // fought and left by turns as each step up or down moves the hero's floor.
    return goal() && (goal()->kind == Goal::Hunt || goal()->kind == Goal::Beat) ? 16 : 6;
}

bool HeroPilot::enemyInView(const Player& p) const
{
    // One too far from the partner to be fought is left out: it would hold the hunt up for good
    // while the partner, a goal ahead and down on lower ground, waits for this hero.
    for (ActorProcesslist* list : {&EnemyList, &Enemy2List})
        for (const Realactor* e = list->head; e; e = e->next)
            if (e->HP > 0 && !leftBe(e) && std::abs(e->FloorHeight - p.FloorHeight) <= floorSlack() && e->X >= ViewX - 64 &&
                e->X < ViewX + 320 + 64 && !(partner_ && std::abs(e->X - partner_->X) > kTether))
                return true;
    return false;
}

void HeroPilot::strike(const Player& p, const Realactor& e)
{
    // Two heroes at one foe stand where each one's jab lands on the other, from either side as
    // from one: the one further off waits on its side, out of the foe's reach and the partner's
    // fist, and the nearer one fights it.
    if (!words_ && inTurn_ && partnerTakesIt(p, e)) {
        constexpr int kWaitOff = 80;
        const Player& other = *p.partnerHero();
        const int away = p.X != e.X ? (p.X > e.X ? 1 : -1) : (other.X > e.X ? -1 : 1);
        steer(p, e.X + away * kWaitOff, p.Y, 4);
        keepFromDrops(p);
        return;
    }
    // Stand beside it on its depth row, facing it, and strike.
    const int side = flankSide(p, e, strikeSide(p, e));
    // Beside it lies beyond the edge of the picture the hero is held at (a view that may not
    // scroll there): the hero walks back to the middle of the picture and waits there a while,
    // as a player draws a foe out, and strikes it once it has followed into reach.
    // A foe lower than the ground beside it (down a slope from the hero) is struck from as near
    // as a blow reaches and on its own row: from further up the blow passes over its head.
    const bool low = getZHeight(e.X + side * 22, e.Y) > e.FloorHeight + kAbove;
    // A jab lands a dozen pixels ahead of the hero: further off than that and half the foe's
    // width, it strikes the air in front of a narrow foe.
    const int reach = std::max(16, std::min(30, 11 + e.HalfWidth));
    const int besideX = e.X + side * (low ? 14 : std::min(22, reach - 4));
    // A wide hero is held a few pixels short of the edge: its walk there gets no nearer.
    constexpr int kHeldShort = 12;
    const bool held = still_ >= kStuckFrames &&
                      (side > 0 ? p.X <= ViewX + kEdge + kHeldShort : p.X >= ViewX + 320 - kEdge - kHeldShort);
    if (!beyondEdge(besideX))
        drawOut_ = 0;
    else if (drawOut_ == 0 && ((side > 0 ? p.X <= ViewX + kEdge + 2 : p.X >= ViewX + 320 - kEdge - 2) || held))
        drawOut_ = kDrawOutFrames;
    if (drawOut_ > 0) {
        --drawOut_;
        steer(p, ViewX + 160, ViewY + SCRHeight / 2 - p.ViewOffsetY, 8);
        return;
    }
    if (letThrow(p, e) || glovedUp(p))
        return;
    const int dx = std::abs(e.X - p.X);
    // A foe fought long without a blow landing on it (one that keeps so close that no jab
    // reaches it) is kicked from a jump straight up.
    constexpr int kStaleFrames = 150;
    if (&e != staleFoe_)
        missed_ = refooted_ = 0;
    else if (e.HP != staleHp_)
        missed_ = dry_ = 0;
    // Counted over a fight kept up close from one frame to the next.
    dry_ = frames_ == struckAt_ + 1 && std::abs(e.X - p.X) <= 48 && std::abs(e.Y - p.Y) <= 8 ? dry_ + 1 : 0;
    struckAt_ = frames_;
    staleFrames_ = &e == staleFoe_ && e.HP == staleHp_ ? staleFrames_ + 1 : 0;
    staleFoe_ = &e;
    staleHp_ = e.HP;
    // Where the words keep the hero unhurt, not by a floor's edge: a blow in the air knocks it
    // over the edge, and the way back up may be long.
    if (staleFrames_ > kStaleFrames && p.CurState <= 2 && p.InAir == 0 && (!words_ || awayFromEdges(p)) &&
        landsClearOfBananas(p, kStraightUp)) {
        staleFrames_ = 0;
        kickToward(kStraightUp);
        return;
    }
    const bool nut = dynamic_cast<const Nut1*>(&e) != nullptr;
    // A walk in depth is a state of its own (3): the step away from a nut goes on through it. A
    // hero of the last class fells a nut long before its blow: it fights on as against any foe.
    constexpr int kLowLevels = 2;
    if (!words_ && p.Level <= kLowLevels && p.CurState <= 3 && outOfNutBlows(p, e))
        return;
    if (waitOffMotor(p, e, besideX))
        return;
    if (!words_ && p.CurState <= 2 && ((!(nut && p.Level <= kLowLevels) && cooling(p)) || dodge(p, &e, low ? 16 : reach)))
        return;
    if (refoot(p, e, side))
        return;
    // On the side chosen: a hero that stands on the other one (a step there it would strike
    // over the foe's head from) faces away when it turns to that side, and strikes the air.
    const bool onSide = (p.X - e.X) * side > 0;
    // A jab lands on whatever overlaps the hero's depth: a fair player strikes from a row or two
    // off the foe's own rather than spend the steps (slow in depth) to stand right on it.
    constexpr int kOffRowStrike = 6;
    const int lineSlack = low ? 2 : !words_ ? std::min(kOffRowStrike, e.HalfDepth + p.HalfDepth - 4) : 3;
    // A foe with safe rows is struck from them.
    // (A walk that turns on a motor meets it as before: its jab is met with the thunder, and the
    // walk goes on while it is down.)
    const bool walkingMotor = dynamic_cast<const Motor*>(&e) && !fightGoal();
    const SafeRows rows = words_ || low || walkingMotor ? SafeRows{} : safeRows(p, e);
    const int apart = std::abs(e.Y - p.Y);
    const bool inLine = rows.to > 0 ? apart >= rows.from && apart <= rows.to : apart <= lineSlack;
    // A soldier met on its row a little beyond a jab's reach is kicked from a jump.
    if (!words_ && onSide && inLine && !low && rows.to == 0 && kickable(p, e) && kickIn(p, e))
        return;
    if (onSide && inLine && !low && rows.to == 0 && runIn(p, e))
        return;
    if (onSide && inLine && dx >= 12 && dx <= (low ? 16 : reach)) {
        if (++missed_ > kMissFrames) {
            missed_ = 0;
            refooted_ = 1;
        }
        standStill();
        const bool facing = (side < 0) == (p.Flip == 0);
        // A brawler winding up its punch is not struck on: the string of jabs is let run out so
        // that the hero can step out of the punch's line. So is a snowman winding up.
        const auto* brawler = dynamic_cast<const Trans1*>(&e);
        if (!words_ && ((brawler && e.CurState == 4 && brawler->ActCount < kBrawlerPunchLands) || snowWindingUp(e)))
            return;
        // A fair player chains its jabs: the next press comes right after a blow lands. None is
        // thrown with the partner about the fist, which lands on a hero as on a foe.
        if (!facing)
            tapKey(side < 0 ? keys_.right : keys_.left);
        else if (frames_ % (words_ ? 6 : kChainFrames) == 0 && (words_ || !playtest::partnerByTheFist(p)))
            tapKey(keys_.attack);
        return;
    }
    // A foe at the edge of the hero's floor is not followed over it: the drop is no way back to
    // the goals, and a high one costs the hero its life.
    if (getZHeight(besideX, e.Y) + kDrop < p.FloorHeight) {
        standStill();
        // A hunt counts the wait as a walk that gets no nearer: a foe that stays there is left be.
        if (const Goal* g = goal(); g && g->kind == Goal::Hunt)
            ++still_;
        return;
    }
    if (!words_ && !paired_ && clearOfDischarge(p))
        return;
    // A capacitor discharging cannot be struck: a hero off the rows its discharge reaches waits
    // there for it to end rather than step back into them.
    if (!words_ && discharging(e) && std::abs(e.Y - p.Y) > e.HalfDepth) {
        standStill();
        return;
    }
    // A ready foe is come up to off its row, out of the line its blow takes, and stepped into
    // line with only once the hero's own blow reaches it.
    const bool offRow = !words_ && ready(e) && dx > reach && dx <= kTheirReach + 12;
    if (rows.to > 0) {
        // On the side of its row the hero is on, where the floor goes on there.
        const int off = (rows.from + rows.to + 1) / 2;
        int rowSide = p.Y >= e.Y ? 1 : -1;
        if (std::abs(footing(besideX, e.Y + rowSide * off) - e.FloorHeight) > kStep)
            rowSide = -rowSide;
        steer(p, besideX, e.Y + rowSide * off, (rows.to - rows.from) / 2);
    } else {
        steer(p, besideX, offRow ? e.Y + (p.Y >= e.Y ? 10 : -10) : e.Y, 2);
    }
    // Nor is a step taken over a deep drop on the way to it (a foe that hangs in the air beyond
    // the floor's edge): a fall that deep costs a life.
    keepFromDrops(p);
    // Held off at arm's length (a guard that pushes back) in a fight that must be won: strike from
    // there, which jumps now and then as the walk does when it gets no nearer. Only from the stand
    // or a walk: pressed in a jab that missed, it starts the jab over, and the hero never walks on.
    const Goal* g = goal();
    const bool mustWin = g && (g->kind == Goal::Hunt || g->kind == Goal::Beat || g->kind == Goal::FightOut ||
                               g->kind == Goal::Clear);
    // Its row may be one the hero cannot stand on (a foe on the very edge of a floor, the walk
    // kept off the drop beyond): a jab lands there too while their depths overlap.
    if (mustWin && still_ >= kStuckFrames / 2 && dx <= 48 &&
        std::abs(e.Y - p.Y) <= std::max(kOffRowStrike, e.HalfDepth + p.HalfDepth - 4) && frames_ % 6 == 0 &&
        p.CurState <= 2)
        tapKey(keys_.attack);
    // A foe the hero gets no nearer to for long stands where no hero walks (a corner beyond a
    // fence): a fight that need not be won leaves it be. Not one inside the gauntlet's live fence,
    // where the next wave waits for it beaten: left be there, it stood shooting at the hero.
    if (!mustWin && still_ >= kGiveUpFrames && !liveFence())
        leaveBe(&e);
}

bool HeroPilot::outOfNutBlows(const Player& p, const Realactor& e)
{
    // The nut's close blow winds up for 50 ticks and strikes from the 50th to the 60th, at a hero
    // within 11 rows of its own and some 50 pixels ahead; a jab in the wind-up makes it flinch and
    // the blow starts over. Its lunge strikes from the 50th tick on as it slides forward along its
    // row. The hero jabs it in the wind-up and is out of the blow's rows (else out of its reach
    // along the row) before it strikes. A hero about to tire (a blow struck hotter than 74 leaves
    // it standing spent) keeps that far off until it has cooled.
    constexpr char kCloseBlow = 20, kLunge = 22;
    constexpr int kLeaveAt = 38, kBlowEnds = 62, kLungeFrom = 30, kLungeEnds = 84;
    constexpr int kRows = 3 + 8 + 2, kAlong = 64, kLungeAlong = 150, kTired = 72, kRested = 62;
    // Any nut on the hero's floor whose blow is about to strike counts, not only the one fought:
    // two stacked nuts take their blows by turns.
    const Realactor* from = nullptr;
    bool blow = false, lunge = false;
    for (ActorProcesslist* list : {&EnemyList, &Enemy2List})
        for (const Realactor* f = list->head; f && !from; f = f->next) {
            if (!dynamic_cast<const Nut1*>(f) || f->HP <= 0 || std::abs(f->FloorHeight - p.FloorHeight) > kStep ||
                std::abs(f->Y - p.Y) >= kRows)
                continue;
            const int fdx = std::abs(f->X - p.X);
            const bool facing = (f->Flip == 1) == (p.X < f->X);
            blow = f->CurState == kCloseBlow && f->StateTime >= kLeaveAt && f->StateTime <= kBlowEnds && fdx < kAlong;
            lunge = f->CurState == kLunge && f->StateTime >= kLungeFrom && f->StateTime <= kLungeEnds && facing &&
                    fdx < kLungeAlong;
            if (blow || lunge)
                from = f;
        }
    if (p.Heat + p.HeatDelta >= kTired)
        nutCooling_ = true;
    else if (p.Heat + p.HeatDelta <= kRested)
        nutCooling_ = false;
    const bool nut = dynamic_cast<const Nut1*>(&e) != nullptr;
    if (!from && !(nut && nutCooling_ && std::abs(e.Y - p.Y) < kRows))
        return false;
    const Realactor& t = from ? *from : e;
    // Keys let go one by one: all let go and pressed again in one frame, a walk starts over and
    // never takes its first step.
    for (uint8_t k : {keys_.left, keys_.right, keys_.up, keys_.down, keys_.attack, keys_.jump})
        hold(k, false);
    // Off its rows, to the side the floor goes on at the hero's height; a side where the hero
    // gets nowhere (a wall the map's heights do not show) is given up for the other.
    constexpr int kStuck = 4;
    nutStill_ = p.X == nutX_ && p.Y == nutY_ && frames_ == nutFrame_ + 1 ? nutStill_ + 1 : 0;
    nutX_ = p.X;
    nutY_ = p.Y;
    nutFrame_ = frames_;
    if (nutStill_ >= kStuck && nutStill_ % kStuck == 0)
        nutTurn_ = !nutTurn_;
    const int away = (p.Y >= t.Y) != nutTurn_ ? 1 : -1;
    for (int side : {away, -away}) {
        const int y = t.Y + side * (kRows + 1);
        if (onFloorAt(p, p.X, y)) {
            steer(p, p.X, y, 1);
            keepLevel(p);
            return true;
        }
    }
    // No floor there: back along the row.
    const int side = p.X >= t.X ? 1 : -1;
    const int x = std::clamp(t.X + side * (lunge ? kLungeAlong : kAlong), ViewX + kEdge + 4, ViewX + 320 - kEdge - 4);
    if ((x - p.X) * side <= 0)
        return false;
    steer(p, x, p.Y, 2);
    keepLevel(p);
    return true;
}

bool HeroPilot::waitOffMotor(const Player& p, const Realactor& e, int besideX)
{
    // Struck, a motor reels and is open; it picks its next move once its reel (or its stand, its
    // walk, its swing) runs out, and swings then at a hero within its rows, from further along
    // them than a jab reaches. Down, it gets up and picks at once. A fair player is a row off
    // them beside it by then, where neither strikes the other and it stands still, and steps in
    // to strike it again once it is open (and no other motor is about to swing along the row
    // it strikes from).
    constexpr int kOff = kMotorRows + 2, kStrikeRow = kMotorRows - 2;
    const auto* m = dynamic_cast<const Motor*>(&e);
    if (words_ || !m || !fightGoal())
        return false;
    int rowSide = p.Y >= e.Y ? 1 : -1;
    if (std::abs(footing(besideX, e.Y + rowSide * kOff) - p.FloorHeight) > kStep)
        rowSide = -rowSide;
    if ((e.Attribute & 1) && motorPicksIn(*m) > kMotorMargin && !motorsSwingAt(p, p.Y, &e) &&
        !motorsSwingAt(p, e.Y + rowSide * kStrikeRow, &e))
        return false;
    // A blow under way is let end: pressed again, the string of blows goes on.
    if (p.CurState > kWalkUp) {
        releaseAll();
        return true;
    }
    // The nearest row out of every near motor's rows, a row off one of them.
    int y = e.Y + rowSide * kOff;
    for (ActorProcesslist* list : {&EnemyList, &Enemy2List})
        for (const Realactor* f = list->head; f; f = f->next)
            if (dynamic_cast<const Motor*>(f) && f->HP > 0 && std::abs(f->X - p.X) <= kMotorAlong)
                for (const int to : {f->Y - kOff, f->Y + kOff})
                    if (std::abs(to - p.Y) < std::abs(y - p.Y) || motorsRowsAt(p, y, kOff - 1))
                        if (!motorsRowsAt(p, to, kOff - 1) && std::abs(footing(besideX, to) - p.FloorHeight) <= kStep)
                            y = to;
    // Out of its rows first, along them after.
    steer(p, motorsRowsAt(p, p.Y, kMotorRows) ? p.X : besideX, y, 1);
    keepLevel(p);
    return true;
}

bool HeroPilot::fightGoal() const
{
    const Goal* g = goal();
    return g && (g->kind == Goal::Fight || g->kind == Goal::Scene || g->kind == Goal::FightOut || g->kind == Goal::Hunt ||
                 g->kind == Goal::Waves || g->kind == Goal::Beat || g->kind == Goal::Clear);
}

bool HeroPilot::motorsRowsAt(const Player& p, int y, int rows)
{
    return motorAt(p, y, rows, nullptr, [](const Motor&) { return true; });
}

bool HeroPilot::motorsSwingAt(const Player& p, int y, const Realactor* except)
{
    return motorAt(p, y, kMotorRows, except,
                   [](const Motor& m) { return !(m.Attribute & 1) || motorPicksIn(m) <= kMotorMargin; });
}

bool HeroPilot::refoot(const Player& p, const Realactor& e, int side)
{
    if (refooted_ == 0)
        return false;
    if (++missed_ > kMissFrames) {
        missed_ = 0;
        ++refooted_;
    }
    // By turns: on its very row and as near as a jab lands (a step down a slope towards a foe
    // below it, and the row a pixel or two nearer its feet, bring the fist down onto its body);
    // its other side, where the ground lies level with the foe's or below it; a jump, kicked
    // from the air. A footing that lands a blow is kept for that foe.
    constexpr int kNear = 12;
    int way = (refooted_ - 1) % 3;
    const int farX = e.X - side * kNear, there = footing(farX, e.Y);
    if (way == 1 && (there > e.FloorHeight + kAbove || there + kDrop < e.FloorHeight || beyondEdge(farX)))
        way = 2;
    if (way == 2 && !landsClearOfBananas(p, kStraightUp))
        way = 0;
    if (way == 2) {
        releaseAll();
        if (p.CurState > 2 || p.InAir != 0)
            return true;
        kickToward(kStraightUp);
        refooted_ += 3 - (refooted_ - 1) % 3;
        missed_ = 0;
        return true;
    }
    const int from = way == 0 ? side : -side, x = e.X + from * kNear;
    const bool right = p.X < x - 1, left = p.X > x + 1;
    hold(keys_.right, right);
    hold(keys_.left, left);
    hold(keys_.down, p.Y < e.Y);
    hold(keys_.up, p.Y > e.Y);
    if (right || left || p.Y != e.Y) {
        keepFromDrops(p);
        return true;
    }
    if ((from < 0) != (p.Flip == 0))
        tapKey(from < 0 ? keys_.right : keys_.left);
    else if (frames_ % (words_ ? 6 : kChainFrames) == 0 && (words_ || !playtest::partnerByTheFist(p)))
        tapKey(keys_.attack);
    return true;
}

bool HeroPilot::partnerTakesIt(const Player& p, const Realactor& e) const
{
    // A partner struck, down or tired is not fighting it: this hero does.
    constexpr int kAtIt = 40, kRow = 8;
    const Player* other = p.partnerHero();
    const bool onItsFeet = (other && (other->CurState <= 3 || other->CurState == 9 || other->CurState == 10 ||
                                      (other->CurState >= 38 && other->CurState <= 41) || other->CurState >= kFirstBlow));
    if (!other || *other->constants().isLive != 1 || other->InAir != 0 || !onItsFeet || std::abs(other->X - e.X) > kAtIt ||
        std::abs(other->Y - e.Y) > kRow || std::abs(other->FloorHeight - e.FloorHeight) > kStep)
        return false;
    const int mine = std::abs(p.X - e.X) + std::abs(p.Y - e.Y), theirs = std::abs(other->X - e.X) + std::abs(other->Y - e.Y);
    return theirs < mine || (theirs == mine && p.heroIndex() == 2);
}

int HeroPilot::flankSide(const Player& p, const Realactor& e, int side) const
{
    // In fair play two heroes take a foe from either side: the one whose partner already stands
    // where it would strike from goes round to the other, where the floor goes on at the foe's
    // height.
    const Player* other = p.partnerHero();
    if (words_ || !other || *other->constants().isLive != 1 || std::abs(other->Y - e.Y) > 8 ||
        (other->X - e.X) * side <= 0 || std::abs(other->X - e.X) > 40)
        return side;
    const int farX = e.X - side * 22;
    return std::abs(footing(farX, e.Y) - e.FloorHeight) <= kStep && !beyondEdge(farX) ? -side : side;
}

bool HeroPilot::toFarSide(const Player& p, const Realactor& e)
{
    // One at its floor's edge, with a drop on the hero's side of it, is gone round to by the way
    // the ground gives and struck from its other side.
    const int side = p.X < e.X ? -1 : 1;
    const int farX = e.X - side * 22;
    // Unless the hero already stands on the very edge beside it, on its floor and row and within a
    // jab: the blow is struck from there (the way round leads off the edge and back up).
    const int dx = std::abs(e.X - p.X);
    if (p.InAir == 0 && std::abs(p.FloorHeight - e.FloorHeight) <= kStep && std::abs(p.Y - e.Y) <= 3 && dx >= 12 &&
        dx <= 16)
        return false;
    if (getZHeight(e.X + side * 22, e.Y) + kDrop >= p.FloorHeight ||
        std::abs(getZHeight(farX, e.Y) - e.FloorHeight) > kAbove)
        return false;
    if (climb_.empty() || (std::abs(farX - climbX_) + std::abs(e.Y - climbY_) > 32 && frames_ % 30 == 0))
        climbTo(farX, e.Y);
    if (!goRound(p))
        steer(p, farX, e.Y, 2);
    return true;
}

void HeroPilot::chase(const Player& p, const Realactor& target)
{
    const Realactor* e = &target;
    // Whatever else stands in the way on the hero's floor is fought first.
    fought_ = foe(p, 48);
    // Under the words too: two heroes stood over a squad's leader knocked down onto the band
    // below the yard's edge until the leg ran out of frames.
    if (!fought_ && downTo(p, *e))
        return;
    // One the straight walk gets no nearer to for long (a wall or a fence between) is gone
    // round to by the way the ground gives.
    // Close by counts only where the straight walk gets at it: one right below a ledge deeper
    // than a drop the hero walks off (or as high above it) is no nearer for standing over it.
    const int distance = std::abs(e->X - p.X) + std::abs(e->Y - p.Y);
    const bool apart = std::abs(e->FloorHeight - p.FloorHeight) > kSafeDrop;
    if (e != chased_ || distance < chaseBest_ - 3 || (distance <= 48 && !apart)) {
        chased_ = e;
        chaseBest_ = distance;
        chaseStill_ = 0;
    } else {
        ++chaseStill_;
    }
    // So does a hero that fights the foes near its walks for their gems under the words: those
    // fights draw it, and the foes, where the straight walk does not lead.
    const bool roundabout = (!words_ || forGems_) && (chaseStill_ >= kGiveUpFrames || !climb_.empty());
    if (makesWayForPartner(p, roundabout))
        return;
    const bool level = std::abs(e->FloorHeight - p.FloorHeight) <= 16;
    if (!fought_ && level && !roundabout)
        fought_ = e;
    if (fought_ == e && toFarSide(p, *e))
        return;
    if (fought_) {
        strike(p, *fought_);
        return;
    }
    // One on ground above the hero's is gone after by the way up the ground gives, counted
    // again when it has moved on (at most every half second).
    if (e->FloorHeight > p.FloorHeight + floorSlack() || roundabout) {
        if (climb_.empty() || (std::abs(e->X - climbX_) + std::abs(e->Y - climbY_) > 32 && frames_ % 30 == 0))
            climbTo(e->X, e->Y);
        // The way to one the straight walk cannot get at is walked to its end: its last steps
        // lead off the ledge where the drop is safe, not straight over the deep one.
        if (goRound(p, apart ? 0 : 3))
            return;
        climb_.clear();
        chaseStill_ = 0;
        if (level) {
            fought_ = e;
            strike(p, *e);
            return;
        }
    } else
        climb_.clear();
    steer(p, e->X, e->Y, 2);
    // A foe knocked off the floor's edge flies on over the drop: the hero is not led over it
    // after it (a run there would not stop short of the edge).
    keepFromDrops(p);
}

bool HeroPilot::makesWayForPartner(const Player& p, bool roundabout)
{
    // Two heroes share one view, and each is held at its edges. Where one's way round to the foe
    // leads out past one edge and its partner's, a shorter way, out past the other, both stand
    // at their edges for good, each holding the other in. The one with the longer way walks back
    // to its partner a while: the view then lets the partner on to the foe. It walks straight
    // along its own rows, not by the way round to the partner that `backToPartner` takes: that
    // way is the one out past its edge (on the band below the yard, east to the ramp's foot).
    constexpr int kHeld = 12, kBy = 60;
    if (!partner_ || *partner_->constants().isLive != 1) {
        makeWayUntil_ = 0;
        return false;
    }
    if (frames_ >= makeWayUntil_ && roundabout && !climb_.empty() && chaseStill_ >= kGiveUpFrames) {
        const int mine = stepsAt(climb_, p.X, p.Y), theirs = stepsAt(climb_, partner_->X, partner_->Y);
        if (heldApartFrom(p, *partner_, kHeld, kBy) && theirs >= 0 && theirs < mine) {
            makeWayUntil_ = frames_ + 2 * kGiveUpFrames;
            chaseStill_ = 0;
        }
    }
    if (frames_ >= makeWayUntil_)
        return false;
    if (std::abs(partner_->X - p.X) > kBy)
        steer(p, partner_->X, p.Y, kBy / 2);
    else
        releaseAll();
    keepFromDrops(p);
    return true;
}

bool HeroPilot::downTo(const Player& p, const Realactor& e)
{
    // Knocked off the hero's floor onto ground below, just over the edge the hero stands at (a
    // drop a hero lives through), the foe that must be beaten is followed down: from above no blow
    // reaches it, and it has no way back up.
    constexpr int kOver = 32, kOff = 12;
    if (p.InAir != 0 || e.FloorHeight + kDrop >= p.FloorHeight || e.FloorHeight + kSafeDrop < p.FloorHeight ||
        std::abs(e.X - p.X) > kOver || std::abs(e.Y - p.Y) > kOver)
        return false;
    // Off the edge on the side whose ground is the foe's, towards it first.
    std::pair<int, int> sides[4] = {{0, e.Y < p.Y ? -1 : 1}, {e.X < p.X ? -1 : 1, 0}, {0, e.Y < p.Y ? 1 : -1},
                                    {e.X < p.X ? 1 : -1, 0}};
    for (const auto& [dx, dy] : sides)
        if (footing(p.X + dx * kOff, p.Y + dy * kOff) <= e.FloorHeight + kStep) {
            hold(keys_.left, dx < 0);
            hold(keys_.right, dx > 0);
            hold(keys_.up, dy < 0);
            hold(keys_.down, dy > 0);
            return true;
        }
    return false;
}

bool HeroPilot::burst(const Player& p, const Goal& g)
{
    const ExpCondenser* b = nullptr;
    for (const Backactor* a = BackList.head; a && !b; a = a->next)
        if (const auto* c = dynamic_cast<const ExpCondenser*>(a); c && c->X == g.x && c->Y == g.y && c->State != kBurst)
            b = c;
    if (!b)
        return false;
    // What comes near while the hero works at it is fought first.
    fought_ = foe(p, words_ ? 48 : kGuard);
    if (fought_) {
        strike(p, *fought_);
        return true;
    }
    // West of it, on a row its depth takes the blow on, facing it, and strike from the stand.
    const int atX = b->X - b->HalfWidth - 12, atY = b->Y + b->Depth / 2;
    // Two heroes striking from that one spot strike each other: the second stands back along the
    // row while its partner works at it, and neither strikes with the other about its fist.
    constexpr int kStandBack = 40;
    const Player* partner = p.partnerHero();
    const bool partnerAtIt = !words_ && partner && *partner->constants().isLive == 1 &&
                             std::abs(partner->X - atX) <= 12 && std::abs(partner->Y - atY) <= 8;
    if (partnerAtIt && p.heroIndex() == 2) {
        steer(p, atX - kStandBack, atY, g.near);
        return true;
    }
    if (steer(p, atX, atY, g.near))
        return true;
    if (p.Flip != 0)
        tapKey(keys_.right);
    else if (frames_ % 6 == 0 && p.CurState == kStand && (words_ || !playtest::partnerByTheFist(p)))
        tapKey(keys_.attack);
    return true;
}

bool HeroPilot::putToUse(const Player& p, int code)
{
    const bool running = code == playtest::kBombItem || code == playtest::kMineItem
                             ? p.HandItem == code
                             : playtest::timedItemRunning(p, static_cast<char>(code));
    if (!keyUsed_ && (running || !p.ItemScreen || p.ItemScreen->getNumberItem(static_cast<char>(code)) <= 0))
        return false;
    if (const uint8_t quick = quickItemKey(static_cast<char>(code), hero_ == 1 ? PlayerCPU::PlayPosition
                                                                               : PlayerFAN::PlayPosition)) {
        // The quick key is heeded while the hero stands or walks.
        releaseAll();
        if (frames_ % 8 == 0 && p.CurState == kStand)
            tapKey(quick);
        return true;
    }
    // The bar's use ends the goal itself once the bar has gone.
    useByBar(p, code);
    return true;
}

void HeroPilot::useByBar(const Player& p, int code)
{
    barOpened_ = true;
    // Codes from the key ring's first on are keys and cards.
    constexpr int kFirstKey = 50;
    // The bar's entry that switches it to the key ring.
    constexpr char kKeyRing = 30;
    standStill();
    if (barWait_ > 0) {
        --barWait_;
        return;
    }
    const char ring = *p.constants().itemFlag;
    const ItemSelectScreen* bar = p.ItemScreen;
    if (keyUsed_) {
        // The use plays out while the bar sinks away, and the hero stands still till it is gone.
        if (ring == 0 && p.CurState == kStand) {
            keyUsed_ = false;
            // A lock's key, and the special keys at their door, are gone once they have opened
            // it: one still held was used off the lock's cells, and is used again from them.
            // (Cards stay on the ring.)
            constexpr int kSpecialKeys = 51, kFirstLockKey = 55, kLastLockKey = 69;
            if ((code == kSpecialKeys || (code >= kFirstLockKey && code <= kLastLockKey)) && holdsKey(&p, code))
                return;
            next("used");
        }
        return;
    }
    if (ring == 0 || (ring == 1 && code < kFirstKey)) {
        keyUsed_ = tapTowards(p, code);
        return;
    }
    barWait_ = playtest::kItemBarFrames;
    if (ring == 1) {
        tapKey(bar->CurItem && bar->CurItem->Code == kKeyRing ? keys_.attack : keys_.jump);
    } else if (!bar->CurKey || bar->CurKey->Code != code) {
        tapKey(keys_.jump);
    } else {
        tapKey(keys_.attack);
        keyUsed_ = true;
    }
}

bool HeroPilot::fendOffAtTheLock(const Player& p)
{
    // The bar holds the game still while it is open, a foe's blow or a walking bomb's bump under
    // way with it: the bar shuts when it lands, and a hero that opens it again at once is struck
    // time after time and never turns the key. A hero that wins by fair play first calls the
    // thunder down on what stands at its elbow, which holds it there while the key is turned; so
    // does its partner standing by, which the foes at the lock strike as often.
    constexpr int kCost = 5, kLeft = 3 * kCost, kElbowX = 64, kElbowRows = 24;
    if (words_ || *p.constants().itemFlag != 0)
        return false;
    if (thundered_ > 0)
        return thunder(p);
    if (p.CurState > 2 || p.Energy < kLeft)
        return false;
    for (ActorProcesslist* list : {&EnemyList, &Enemy2List})
        for (const Realactor* e = list->head; e; e = e->next)
            if ((e->Attribute & 1) && ready(*e) && !dynamic_cast<const HighQuality*>(e) &&
                std::abs(e->FloorHeight - p.FloorHeight) <= 6 && std::abs(e->X - p.X) < kElbowX &&
                std::abs(e->Y - p.Y) < kElbowRows) {
                releaseAll();
                thundered_ = 1;
                return true;
            }
    return false;
}

bool HeroPilot::backOntoTheLock(const Player& p, const Goal& g)
{
    // A key opens its lock only from the lock's cells, where the walk before led: a hero pushed
    // off them (by its partner walking up) walks back on before it opens the bar; held off them
    // for long (the partner stands there), it tries from where it stands. A lone hero in fair
    // play always walks back on: one set down beside them with a new life would else turn the
    // key where it stands, in vain, for good.
    if (*p.constants().itemFlag != 0 || at_ == 0 || leg_[at_ - 1].kind != Goal::Walk || !holdsKey(&p, g.x) ||
        (still_ >= kGiveUpFrames && (words_ || partner_)))
        return false;
    const Goal& spot = leg_[at_ - 1];
    return steer(p, spot.x, spot.y, spot.near);
}

bool HeroPilot::lifeForThePartner(const Player& p, const Goal& g) const
{
    // Each hero's lives are its own, and a hero out of them is out of the game: a life lying
    // there goes to the hero with fewer, with as many to hero 1. Lives seldom change on the way
    // to it; the heroes' energy does, and by it each could leave the life to the other. Under the
    // words too: the life is for the legs played without them, where the hero with fewer runs out.
    const Player* other = p.partnerHero();
    if (!other || *other->constants().isLive != 1)
        return false;
    const bool life = liesAt(g, [](const Itemactor& a) { return dynamic_cast<const ItemBonus*>(&a) != nullptr; });
    const int mine = *p.constants().lives, theirs = *other->constants().lives;
    return life && (theirs < mine || (theirs == mine && p.heroIndex() == 2));
}

bool HeroPilot::liesAt(const Goal& g, const std::function<bool(const Itemactor&)>& what)
{
    for (const Itemactor* a = ItemList.head; a; a = a->next)
        if (std::abs(a->X - g.x) <= 8 && std::abs(a->Y - g.y) <= 8 && what(*a))
            return true;
    return false;
}

bool HeroPilot::pickUp(const Player& p, const Goal& g)
{
    if (!liesAt(g, [](const Itemactor&) { return true; })) {
        // A key disk on its way down to that spot is waited for there.
        for (const Effectactor* a = EffectList.head; a; a = a->next)
            if (const auto* place = dynamic_cast<const KeyPlace*>(a);
                place && place->Trigger == 1 && std::abs(place->X - g.x) <= 8 && std::abs(place->Y + 11 - g.y) <= 8) {
                steer(p, g.x - g.code, g.y, g.near);
                return true;
            }
        // Its key place still waits for what drops it (a partner trod the middle switch, which
        // puts them all back up): those goals again.
        for (const Effectactor* a = EffectList.head; a && g.toX > 0; a = a->next)
            if (const auto* place = dynamic_cast<const KeyPlace*>(a);
                place && place->Trigger == 0 && std::abs(place->X - g.x) <= 8 && std::abs(place->Y - g.y) <= 16) {
                next("not dropped yet: again");
                at_ -= static_cast<size_t>(g.toX) + 1;
                return true;
            }
        return false;
    }
    // A hero takes what lies just ahead of it with a strike, from where the ground leads: a
    // straight line to it from across a room may cross a drop that no fall there survives.
    const int x = g.x - g.code;
    if (climb_.empty() && dropsOffTheWay(p, x, g.y, g.near))
        climbTo(x, g.y);
    if (goRound(p))
        return true;
    // What lies a few pixels beyond the spot (a foe's bomb beside a key disk the walk there has
    // already taken) can lie out of the strike's reach from it: struck at that long, it is left.
    // (The walk's own count of frames got no nearer starts again at the spot.)
    if (std::abs(p.X - x) <= g.near && std::abs(p.Y - g.y) <= g.near && ++pickStruck_ > 4 * kGiveUpFrames) {
        next("out of reach: left lying");
        return true;
    }
    // Taken from its east side (lower ground there, say), it is struck facing west; one lying at
    // the hero's feet is taken facing either way.
    constexpr int kUnderfoot = 8;
    strikeEastFrom(p, x, g.y, g.near, x - g.x > kUnderfoot);
    return true;
}

void HeroPilot::strikeEastFrom(const Player& p, int x, int y, int near, bool west)
{
    if (steer(p, x, y, near))
        return;
    // Only a strike from the stand: pressed again in a strike, it runs on as a combo.
    if ((p.Flip != 0) != west)
        tapKey(west ? keys_.left : keys_.right);
    else if (frames_ % 6 == 0 && p.CurState == kStand)
        tapKey(keys_.attack);
}

void HeroPilot::hopOver(const Player& p, const Goal& g)
{
    const bool south = g.code > g.y;
    // Landed on the edge of a higher floor it teeters there: a jump takes it on.
    const bool teeters = p.CurState == kTeeterRight || p.CurState == kTeeterLeft;
    // A hero walking north or south is in a walk of its own.
    constexpr char kWalkInDepth = 3;
    const bool grounded =
        p.InAir == 0 && (p.CurState == kStand || p.CurState == kWalk || p.CurState == kWalkInDepth || teeters);
    if (south ? p.Y > g.code : p.Y < g.code) {
        // Beyond the row: no more jumps, done once landed.
        releaseAll();
        if (grounded)
            next("hopped");
        return;
    }
    hold(keys_.left, false);
    hold(keys_.right, false);
    hold(south ? keys_.up : keys_.down, false);
    hold(south ? keys_.down : keys_.up, true);
    // A tap, not a hold: the jump key held opens the item bar.
    if (grounded && frames_ % 4 == 0)
        tapKey(keys_.jump);
}

void HeroPilot::leapOver(const Player& p, const Goal& g)
{
    // A run's jump carries over a gap a walk's would fall short of. A run starts with a second
    // press of the direction soon after a step that way: a step east, let go, and east again.
    const bool grounded = p.InAir == 0 && (p.CurState == kStand || p.CurState == kWalk || p.CurState == kRun);
    if (grounded && p.X >= g.toX) {
        releaseAll();
        next("across");
        return;
    }
    // Back to the run's start, clear of the edge, all the way there once the hero has turned
    // back: a hero set down by the deck's edge stood a pixel east of where it turned back, and
    // stepped east and back again by turns, never running, till it walked off the edge.
    if (grounded && p.CurState != kRun &&
        (p.X < g.x - g.near || std::abs(p.Y - g.y) > g.near || p.X > g.code - 24))
        toRunStart_ = true;
    if (toRunStart_ && grounded && p.CurState != kRun) {
        if (std::abs(p.X - g.x) > g.near || std::abs(p.Y - g.y) > g.near) {
            steer(p, g.x, g.y, g.near);
            return;
        }
        toRunStart_ = false;
    }
    hold(keys_.up, false);
    hold(keys_.down, false);
    hold(keys_.left, false);
    // (An item bar the run's held jump opens is closed before any goal goes on.)
    if (p.CurState == kTeeterRight || p.CurState == kTeeterLeft) {
        // Landed with a foot over the gap: a jump saves a teetering hero, and carries it east.
        hold(keys_.right, true);
        if (frames_ % 4 == 0)
            tapKey(keys_.jump);
    } else if (!grounded) {
        hold(keys_.right, true);  // in the air, or thrown back: east
    } else {
        // At the jump's point, or a run's step short of the edge of a drop ahead: where the deck
        // has fallen, the run stops at the gap's edge, on the point, and a jump pressed there
        // never left the ground.
        constexpr int kRunStep = 3, kFootAhead = 16;
        const bool edgeAhead = getZHeight(p.X + kRunStep + kFootAhead, p.Y) + kDrop < p.FloorHeight;
        startRun(p, 1);
        if (p.CurState == kRun && (p.X >= g.code || edgeAhead))
            tapKey(keys_.jump);
    }
}

void HeroPilot::startRun(const Player& p, int side)
{
    const uint8_t ahead = side < 0 ? keys_.left : keys_.right;
    const char walked = side < 0 ? kWalkedRight + 1 : kWalkedRight;
    if (p.CurState == kRun) {
        hold(ahead, true);
    } else if (p.CurState == kWalk) {
        // One step that way, then let go. The walk goes on counting the stand's ticks, and a walk
        // of more than ten forgets its way: the step is taken at the ninth.
        hold(ahead, p.LastAction != walked && p.ActCount <= 9);
    } else {
        // Standing: that way again soon after that step runs. Else another step, pressed a tick
        // before the stand would go (it leaves on a press's second tick), so that the walk's
        // count is still short of forgetting.
        const bool stepped = p.LastAction == walked && p.ActCount < 8;
        hold(ahead, stepped || (p.ActCount >= 6 && p.ActCount <= 8));
    }
}

bool HeroPilot::dash(const Player& p, const Goal& g)
{
    // Short of the spot by a run's stop and the walk's last steps, the run is let go.
    constexpr int kDashShort = 48;
    const int side = g.x < p.X ? -1 : 1;
    const bool onFoot = p.InAir == 0 && (p.CurState == kStand || p.CurState == kWalk || p.CurState == kRun);
    if (!g.dash || !onFoot || std::abs(p.Y - g.y) > g.near || (g.x - p.X) * side < kDashShort ||
        (p.CurState == kRun && (p.Flip == 0) != (side > 0)))
        return false;
    hold(keys_.up, false);
    hold(keys_.down, false);
    hold(side < 0 ? keys_.right : keys_.left, false);
    startRun(p, side);
    return true;
}

bool HeroPilot::breakRock(const Player& p, const Goal& g)
{
    // The rock's last stage, standing or shaking back to it, gives way only to a blow harder
    // than a jab: the attack key held through the wind-up and a charge, then let go.
    constexpr int kLastStagePower = 20;
    // Ticks of a full charge and the jab's wind-up before it.
    constexpr int kChargeFrames = 256 + 30, kWindUp = 16;
    // A jab's ticks, in which no jump over a banana can start.
    constexpr int kJabFrames = 24;
    const BigRock* rock = nullptr;
    for (const Backactor* b = BackList.head; b && !rock; b = b->next)
        if (const auto* r = dynamic_cast<const BigRock*>(b); r && r->X == g.x && r->Y == g.y && r->State <= BigRock::Shaking)
            rock = r;
    if (!rock) {
        hold(keys_.attack, false);
        return false;
    }
    // A hero knocked back against it lands on the edge of the ground it raises, teetering, and
    // strikes nothing from there (a jump out only lands it there again): it steps east off it.
    if (!words_ && (p.CurState == kTeeterRight || p.CurState == kTeeterLeft)) {
        charged_ = 0;
        hold(keys_.attack, false);
        hold(keys_.left, false);
        hold(keys_.right, true);
        return true;
    }
    const bool last = rock->State == BigRock::LastStage ||
                      (rock->State == BigRock::Shaking && rock->NextState == BigRock::LastStage);
    // The charge stands still for longer than the bananas leave a hero that stands at the rock:
    // they wait, set off at it and slide into it by turns. It walks them away east along the
    // ground first, and comes back ahead of them.
    constexpr int kLure = 400, kMargin = 8;
    const bool gloveHeld = p.ItemScreen && p.ItemScreen->getNumberItem(playtest::kPowerGloveItem) > 0;
    // East of it on its middle row, where the fist of a hero facing west lands on it.
    const int spotX = g.x + 40, spotY = g.y + 8;
    const int charge = words_ ? kChargeFrames : chargeFor(p, kLastStagePower, p.PowerGloveTime != 0 || gloveHeld) + kWindUp;
    if (!words_ && last && charged_ == 0 && lure_ == Lure::Away) {
        if (steer(p, spotX + kLure, spotY, 8))
            return true;
        // Back at a run (twice their speed) once they will come to the rock later than the charge
        // is over. A banana out of the stretch round the view about the hero stands still where it
        // is (one left by the rock waits there, and nothing the hero does here moves it): after a
        // while the hero goes back all the same.
        constexpr int kLurePatience = 600;
        if (++lureWait_ < kLurePatience &&
            (p.CurState > kWalk || bananaFree(p, spotX, spotY) - std::abs(p.X - spotX) / 2 <= charge + kMargin))
            return true;
        lureWait_ = 0;
        lure_ = Lure::Back;
    }
    if (!words_ && last && charged_ == 0 && lure_ == Lure::Back) {
        Goal back = walkTo(spotX, spotY, "back to the rock", 8);
        back.dash = true;
        if (dash(p, back))
            return true;
        lure_ = Lure::None;
    }
    // Knocked round to another side of the rock, the hero goes round it by the way the ground
    // gives: one that heads straight for the spot walks into the ground the rock raises (the 64
    // pixels about its x, its own row and the 23 south of it) and stays there for good.
    const int rockEast = g.x + 32;
    // The way is counted once each time (where none leads, the straight walk is left to it); done,
    // it is forgotten: a fight at the rock would read it as its own.
    if (charged_ == 0 && p.X < rockEast - 4) {
        if (climbX_ != spotX || climbY_ != spotY)
            climbTo(spotX, spotY);
        if (goRound(p))
            return true;
    } else if (climbX_ == spotX && climbY_ == spotY) {
        climb_.clear();
        climbX_ = climbY_ = 0;
    }
    if (charged_ == 0 && steer(p, spotX, spotY, g.near))
        return true;
    if (p.Flip != 1) {
        tapKey(keys_.left);
        return true;
    }
    // A power glove held and not yet running is put on first, by its quick key: it doubles the
    // blow, which a hero of the first level needs for the last stage. Without the words it is put
    // on for every stage: it doubles the jabs too, and the rock falls in half the time the
    // bananas that gather round a hero standing at it leave it.
    const int free = words_ ? kNoBanana : bananaFree(p, p.X, p.Y);
    if (charged_ == 0 && p.CurState == kStand && (words_ ? last : !last || free > charge + kMargin) &&
        p.PowerGloveTime == 0 && gloveHeld) {
        if (frames_ % 8 == 0)
            tapKey(powerGloveKey());
        return true;
    }
    // Without the words a hero strikes only while no banana will slide into its feet before the
    // blow is over: standing, it jumps the banana (overBanana); mid-blow it is tripped, 4 energy
    // and a long while on the ground, and by three of them time after time.
    if (!last) {
        if (words_ ? frames_ % 6 == 0 && p.CurState == kStand
                   : frames_ % kChainFrames == 0 && (p.CurState == kStand || p.CurState >= kFirstBlow) && free > kJabFrames)
            tapKey(keys_.attack);
        return true;
    }
    // The charge is held as long as it takes to strike harder than the last stage gives way to.
    const int room = words_ ? kJabFrames : kMargin;
    if (charged_ == 0 && p.CurState == kStand && free <= charge + room && !words_)
        lure_ = Lure::Away;
    if (charged_ == 0 && (p.CurState != kStand || free <= charge + room))
        return true;
    // Without the words the key is let go once the charge has built (the hero's charge count),
    // however long the wind-up took; a charge cut off by a blow starts again from the stand.
    constexpr char kCharging = 9;
    ++charged_;
    if (words_) {
        hold(keys_.attack, charged_ < charge);
        if (charged_ >= charge && p.CurState == kStand)
            charged_ = 0;
        return true;
    }
    const bool built = p.CurState == kCharging && p.ActCount >= charge - kWindUp;
    const bool cutOff = charged_ > 2 * kWindUp && p.CurState != kCharging && p.CurState < kFirstBlow;
    hold(keys_.attack, !built && !cutOff && charged_ < kChargeFrames + kWindUp);
    if ((cutOff || charged_ >= kChargeFrames + kWindUp) && p.CurState == kStand)
        charged_ = 0;
    return true;
}

int HeroPilot::chargeFor(const Player& p, int power, bool gloved)
{
    // A charged blow strikes with the charge (doubled by a power glove) over its level's divisor
    // (parameter 19 for the first hero, 18 for the second), plus the jab's power (parameter 3);
    // the charge counts to 256 at most.
    constexpr int kFullCharge = 256, kJabPower = 3;
    const int divisor = static_cast<unsigned char>(hero_moves::levelParam(p, p.heroIndex() == 1 ? 19 : 18));
    // The glove doubles the jab's power as well, in the level's parameters while one runs.
    const int jab =
        static_cast<unsigned char>(hero_moves::levelParam(p, kJabPower)) * (gloved && p.PowerGloveTime == 0 ? 2 : 1);
    const int times = gloved ? 2 : 1;
    const int needed = (power + 1 - jab) * divisor;
    return std::clamp((needed + times - 1) / times, 0, kFullCharge);
}

int HeroPilot::bananaFree(const Player& p, int x, int y, const Realactor* except)
{
    // It slides a pixel a frame across and a quarter of one in depth.
    constexpr int kDepthFrames = 4;
    // One sliding away may turn at an edge at once; it comes back no sooner than this.
    constexpr int kAwayFrames = 40;
    int soonest = kNoBanana;
    for (ActorProcesslist* list : {&EnemyList, &Enemy2List})
        for (const Realactor* e = list->head; e; e = e->next) {
            if (e == except || !dynamic_cast<const Banana*>(e) || std::abs(e->FloorHeight - p.FloorHeight) > kStep)
                continue;
            const int across = std::max(0, std::abs(e->X - x) - (e->HalfWidth + p.HalfWidth));
            const int deep = std::max(0, std::abs(e->Y - y) - (e->HalfDepth + p.HalfDepth));
            const int slide = std::max(across, kDepthFrames * deep);
            const bool toward = (e->WalkSpeedX > 0 ? 1 : -1) == (x < e->X ? -1 : 1);
            int t = slide;
            switch (e->CurState) {
            case kBananaSliding: t = toward ? slide : std::max(slide, kAwayFrames); break;
            case kBananaTurn: break;
            case kBananaSetOff: t += std::max(0, kBananaSetOffTicks - e->StateCount); break;
            case kBananaStop: t += std::max(0, kBananaSetOffTicks - e->StateCount) + kBananaWaitTicks + kBananaSetOffTicks; break;
            case kBananaWait: t += std::max(0, kBananaWaitTicks - e->StateCount) + kBananaSetOffTicks; break;
            case kBananaBlinking: t += std::max(0, kBananaBlinkTicks - e->StateCount) + kBananaSetOffTicks; break;
            case kBananaFlung:
            case kBananaFalling: t += kBananaBlinkTicks + kBananaSetOffTicks; break;
            default: break;
            }
            // One already at the spot trips a hero there on the first frame it neither flies off
            // nor lies blinking: it does not set off first.
            if (slide == 0 && !bananaInFlight(*e))
                t = e->CurState == kBananaBlinking ? std::max(0, kBananaBlinkTicks - e->StateCount) : 0;
            soonest = std::min(soonest, t);
        }
    return soonest;
}

void HeroPilot::hold(uint8_t key, bool down)
{
    const auto it = std::find(held_.begin(), held_.end(), key);
    if (down && it == held_.end()) {
        held_.push_back(key);
        clock_.press(key);
    } else if (!down && it != held_.end()) {
        held_.erase(it);
        clock_.release(key);
    }
}

void HeroPilot::tapKey(uint8_t key)
{
    if (std::find(held_.begin(), held_.end(), key) != held_.end() ||
        std::find(tapped_.begin(), tapped_.end(), key) != tapped_.end())
        return;
    clock_.press(key);
    tapped_.push_back(key);
}

void HeroPilot::standStill()
{
    for (uint8_t k : {keys_.left, keys_.right, keys_.up, keys_.down})
        hold(k, false);
}

void HeroPilot::releaseAll()
{
    for (uint8_t k : held_)
        clock_.release(k);
    held_.clear();
    for (uint8_t k : tapped_)
        clock_.release(k);
    tapped_.clear();
    if (fighter_)
        fighter_->letGo();
}

void HeroPilot::fightBoss(const Goal& g)
{
    if (!fighter_) {
        releaseAll();
        fighter_ = std::make_unique<playtest::Fighter>(hero_);
        KeyClock* clock = &clock_;
        fighter_->typer = [clock](uint8_t key, bool down) { down ? clock->press(key) : clock->release(key); };
    }
    fighter_->thunder = g.thunder;
    // The words act on every hero in play: one fighter types them.
    fighter_->shielded = fighter_->cooled = words_ && g.thunder && (hero_ == 1 || CPUIsLive != 1);
    fighter_->way = g.way ? g.way(hero_) : std::nullopt;
    fighter_->play(g.foes ? g.foes(hero_) : std::nullopt);
}

void HeroPilot::keepFromDrops(const Player& p)
{
    constexpr int kDeep = 160;
    holdBackFrom(p, 8, [&](int x, int y) { return getZHeight(x, y) + kDeep < p.FloorHeight; });
}

const Control2Stage2* HeroPilot::fenceUp()
{
    // Stage 2's gauntlet: while its waves last, its fence shocks a hero that touches it and
    // throws it back among the foes.
    const Control2Stage2* fence = gauntlet();
    if (!fence || fence->Phase < Control2Stage2::GAUNTLET_WAVE1 || fence->Phase > Control2Stage2::GAUNTLET_LAST)
        return nullptr;
    return fence;
}

const Control2Stage2* HeroPilot::liveFence() const
{
    return aloneFairIn(kStageTwo) ? fenceUp() : nullptr;
}

const Control2Stage2* HeroPilot::gauntlet()
{
    for (const Enemycontrol* c = ControlList.head; c; c = c->next)
        if (const auto* fence = dynamic_cast<const Control2Stage2*>(c))
            return fence;
    return nullptr;
}

bool HeroPilot::gauntletOver()
{
    // The fence comes up only after the gauntlet's scene has panned the view over the arena, and
    // the scene lets go of the heroes before that: with no fence listed, the stage's own mark
    // tells a gauntlet still to come from one already fought.
    const Control2Stage2* fence = gauntlet();
    return fence ? fence->Phase == Control2Stage2::GAUNTLET_END : Stage2SAVE[40] == 0;
}

int HeroPilot::fenceMiddle(const Control2Stage2& fence)
{
    return (fence.Band[2].left + fence.Band[2].right) / 2;
}

bool HeroPilot::beyondFence(const Control2Stage2& fence, int x, int y)
{
    if (y <= fence.FenceY[0] || y >= fence.FenceY[5])
        return true;
    for (int k = 0; k < 5; ++k)
        if (y >= fence.FenceY[k] && y < fence.FenceY[k + 1])
            return x < fence.Band[k].left || x > fence.Band[k].right;
    return false;
}

void HeroPilot::keepOffTheFence(const Player& p)
{
    const Control2Stage2* fence = liveFence();
    if (!fence)
        return;
    // Rows and columns of arena kept between the hero's feet and the fence.
    constexpr int kMargin = 6;
    holdBackFrom(p, kMargin, [fence](int x, int y) { return beyondFence(*fence, x, y); });
}

bool HeroPilot::mineTheWaysIn(const Player& p)
{
    // Where the gauntlet's soldiers come in, four to a wave. Each comes in standing on its spot,
    // and a mine laid there goes off under it: it comes in knocked down, 12 of its hit points
    // gone, while the hero still has the stage's mines in its bar (over 96 shuffles of the stage
    // without the words, the lone hero lost 121 lives in it without them, 96 with them). A mine
    // is laid behind the hero: it stands beside the spot, facing away from it.
    constexpr struct {
        int x, y;
    } kWaysIn[4] = {{623, 977}, {638, 938}, {699, 938}, {716, 977}};
    constexpr int kBehind = 20, kLaid = 8;
    const Control2Stage2* fence = liveFence();
    if (!fence || fence->Phase > Control2Stage2::GAUNTLET_WAVE4 || !p.ItemScreen ||
        p.ItemScreen->getNumberItem(playtest::kMineItem) <= 0)
        return false;
    // A wave after the first is sent a while after the last is beaten, its clock standing till
    // then: laid before, a mine lay among the soldiers still up, and their blows threw the hero
    // onto it.
    if (fence->Phase != Control2Stage2::GAUNTLET_WAVE1 && fence->Clock == 0)
        return false;
    // A foe in the arena is fought first.
    for (ActorProcesslist* list : {&EnemyList, &Enemy2List})
        for (const Realactor* e = list->head; e; e = e->next)
            if ((e->Attribute & 1) && e->HP > 0 && !beyondFence(*fence, e->X, e->Y))
                return false;
    // The nearest side of a spot with no mine yet.
    int bestX = 0, bestY = 0, bestSide = 0, best = 0;
    for (const auto& in : kWaysIn) {
        bool laid = false;
        for (const Itemactor* i = ItemList.head; i && !laid; i = i->next)
            if (const auto* m = dynamic_cast<const ItemMine1*>(i))
                laid = m->Blink != 0 && std::abs(m->X - in.x) <= kLaid && std::abs(m->Y - in.y) <= kLaid;
        for (const int side : {-1, 1}) {
            const int x = in.x + side * kBehind, d = std::abs(x - p.X) + std::abs(in.y - p.Y);
            if (!laid && !beyondFence(*fence, x, in.y) && (bestSide == 0 || d < best)) {
                bestX = x;
                bestY = in.y;
                bestSide = side;
                best = d;
            }
        }
    }
    if (bestSide == 0)
        return false;
    if (p.HandItem != playtest::kMineItem) {
        takeInHand(p, playtest::kMineItem);
        return true;
    }
    if (steer(p, bestX, bestY, 1))
        return true;
    // Facing away from the spot: east of it, east.
    if ((p.Flip == 0) != (bestSide > 0))
        tapKey(bestSide > 0 ? keys_.right : keys_.left);
    else if (p.CurState == kStand) {
        releaseAll();
        thundered_ = 1;
    }
    return true;
}

void HeroPilot::takeInHand(const Player& p, int code)
{
    standStill();
    if (barWait_ > 0) {
        --barWait_;
        return;
    }
    tapTowards(p, code);
}

bool HeroPilot::tapTowards(const Player& p, int code)
{
    barOpened_ = true;
    barWait_ = playtest::kItemBarFrames;
    const char ring = *p.constants().itemFlag;
    if (ring == 0) {
        tapKey(itemKey(hero_));
        return false;
    }
    if (ring != 1)
        return false;
    const bool there = p.ItemScreen->CurItem && p.ItemScreen->CurItem->Code == code;
    tapKey(there ? keys_.attack : keys_.jump);
    return there;
}

void HeroPilot::keepOffTheMines(const Player& p)
{
    // A laid mine goes off under a foot within 20 of it across and 10 rows, the hero's as well
    // (one the hero has just laid lies 20 behind it).
    constexpr int kAcross = 20, kRows = 10, kMargin = 2;
    if (!aloneFairIn(kStageTwo))
        return;
    for (const Itemactor* i = ItemList.head; i; i = i->next)
        if (const auto* m = dynamic_cast<const ItemMine1*>(i); m && m->Blink != 0)
            holdBackFrom(p, 4, [m](int x, int y) {
                return std::abs(x - m->X) < kAcross && std::abs(y - m->Y) < kRows + kMargin;
            });
}

int HeroPilot::rollingEnd(const CreateRollingCondenser& e)
{
    // A capacitor rolls west down the ground from where it is let go, falls over drops and rolls
    // on, and is gone once its ground lies below its lowest height; a rise stops it.
    constexpr int kCell = 8;
    int x = e.X;
    for (int h = getZHeight(x, e.Y); x > kCell;) {
        const int next = getZHeight(x - kCell, e.Y);
        if (next < e.Lowest || next > h + kStep)
            break;
        x -= kCell;
        h = next;
    }
    return x;
}

bool HeroPilot::onRollingRows(const Player& p, int x, int y, int margin)
{
    // A rolling capacitor knocks down a hero whose feet stand within 2 or 3 rows of its row more
    // than the hero's half depth (3 for the second hero), and whose body its sides touch.
    constexpr int kRows = 3, kSide = 24;
    for (const Itemactor* i = ItemList.head; i; i = i->next)
        if (const auto* e = dynamic_cast<const CreateRollingCondenser*>(i);
            e && std::abs(y - e->Y) < kRows + p.HalfDepth + margin && x <= e->X + kSide && x >= rollingEnd(*e) - kSide)
            return true;
    return false;
}

void HeroPilot::keepOffTheRollingRows(const Player& p)
{
    // Stage 2's slope: the capacitors that roll down it one after another knock down a hero whose
    // feet stand on or beside their rows, and a fight there with what comes up the slope steps
    // onto them time after time. No step of a lone hero's takes it onto the rows of one rolling
    // near; and one that stands still on those rows (waiting for a foe to come into reach, or
    // for the quiet after a fight) steps off them first, to the nearer rows clear of them at its
    // floor's height.
    constexpr int kNear = 160, kMargin = 2, kLook = 4;
    if (!aloneFairIn(kStageTwo) || p.InAir != 0)
        return;
    const auto rollingNear = [&](int, int y) {
        for (const Itemactor* i = ItemList.head; i; i = i->next)
            if (const auto* c = dynamic_cast<const RollingCondenser*>(i);
                c && std::abs(c->X - p.X) < kNear && std::abs(y - c->Row) < 3 + p.HalfDepth + kMargin)
                return true;
        return false;
    };
    if (!onRollingRows(p, p.X, p.Y, kMargin)) {
        holdBackFrom(p, kLook, rollingNear);
        return;
    }
    const bool still = p.CurState >= kStand && p.CurState <= kWalkUp && std::none_of(held_.begin(), held_.end(), [&](uint8_t k) {
        return k == keys_.left || k == keys_.right || k == keys_.up || k == keys_.down;
    });
    const Goal* g = goal();
    if (!still || (g && onRollingRows(p, g->x, g->y, 0)))
        return;
    constexpr int kFar = 64;
    for (int d = 1; d <= kFar; ++d)
        for (const int side : {-1, 1}) {
            const int y = p.Y + side * d;
            if (onRollingRows(p, p.X, y, kMargin) || std::abs(footing(p.X, y) - p.FloorHeight) > kStep)
                continue;
            steppingOff_ = side;
            hold(side < 0 ? keys_.up : keys_.down, true);
            return;
        }
}

bool HeroPilot::stepOffTheRollingRows(const Player& p)
{
    // A step off begun is finished before the goal's moves take over again: one that a foe
    // coming into reach broke off half way left the hero fighting on the rows (over 96 shuffles
    // of the stage, 116 lives lost where the step could be broken off, 96 where it is finished).
    constexpr int kMargin = 2;
    if (!aloneFairIn(kStageTwo) || p.InAir != 0 || p.CurState < kStand || p.CurState > kWalkUp ||
        !onRollingRows(p, p.X, p.Y, kMargin)) {
        steppingOff_ = 0;
        return false;
    }
    hold(steppingOff_ < 0 ? keys_.up : keys_.down, true);
    return true;
}

void HeroPilot::keepLevel(const Player& p)
{
    holdBackFrom(p, 10, [&](int x, int y) { return footing(x, y) + kStep < p.FloorHeight; });
}

void HeroPilot::holdBackFrom(const Player& p, int look, const std::function<bool(int x, int y)>& lower)
{
    if (p.InAir != 0)
        return;
    if (lower(p.X - look, p.Y))
        hold(keys_.left, false);
    if (lower(p.X + look, p.Y))
        hold(keys_.right, false);
    if (lower(p.X, p.Y - look))
        hold(keys_.up, false);
    if (lower(p.X, p.Y + look))
        hold(keys_.down, false);
}

bool HeroPilot::thunder(const Player& p)
{
    // The thunder costs energy and strikes everything round the hero: worth it when the hero is
    // crowded (three ready foes about it), or a blow is coming that no step gets it out of.
    // Against a crowd it is called only while the hero has energy to spare.
    constexpr int kPress = 2, kRest = 90, kCost = 5, kLeft = 3 * kCost, kCrowdLeft = 6 * kCost;
    if (thundered_ > 0) {
        ++thundered_;
        const bool press = thundered_ > 1 && thundered_ <= 1 + kPress;
        hold(keys_.attack, press);
        hold(keys_.jump, press);
        if (thundered_ > kRest)
            thundered_ = 0;
        return thundered_ <= 1 + kPress;
    }
    // Struck and reeling with two foes at its elbows: the thunder strikes back out of the reel
    // (jump and attack held together) before the next blow lands. At the first level a soldier's
    // blow knocks a hero down instead, and one that lies among foes is struck again on the tick
    // it gets up, time after time: two heroes strike back on the knock-down's first tick, the
    // one tick of it that can, with the keys held from the frame the blow lands in.
    constexpr char kReelFront = 11, kReelBack = 12;
    const bool reeling = (p.CurState == kReelFront || p.CurState == kReelBack) && p.Energy >= kLeft;
    const bool downed = knockedDownAmongFoes(p) && p.Energy + p.HP >= kLeft;
    if (reeling || downed) {
        int close = 0;
        for (ActorProcesslist* list : {&EnemyList, &Enemy2List})
            for (const Realactor* e = list->head; e; e = e->next)
                if ((e->Attribute & 1) && ready(*e) && !dynamic_cast<const HighQuality*>(e) &&
                    std::abs(e->FloorHeight - p.FloorHeight) <= 6 && std::abs(e->X - p.X) < 56 && std::abs(e->Y - p.Y) < 20)
                    ++close;
        if (close >= 2) {
            releaseAll();
            thundered_ = 1;
            if (downed) {
                hold(keys_.attack, true);
                hold(keys_.jump, true);
            }
            return true;
        }
    }
    // A motor's jab lands again and again while the hero stays in its reach, and each landing
    // holds the hero where it stands for the next: the walk never gets it out, and a pair's
    // weaker hero, or a lone one, lost the last of its bar so. A hero in fair play pays the
    // thunder's price once instead, down to the last of the bar.
    const bool jabbed = !words_ && p.CurState <= 2 && p.Energy > kCost && inMotorsJab(p);
    if (jabbed) {
        releaseAll();
        thundered_ = 1;
        return true;
    }
    if (p.CurState > 2 || p.Energy < kLeft)
        return false;
    int around = 0, bombs = 0;
    bool charging = false;
    // A monitor winding up its strike at a hero among the listening piano's keys, where a step
    // out of it would sound a wrong note: the thunder stuns it before it lands. A lone hero at its
    // special level meets every monitor's strike so: a strike that lands costs it about three
    // times the thunder's price and holds it for the next, and a step out of its rows fails on the
    // stage's narrow ways or with a second monitor striking from the other side.
    const bool strikesMet = !words_ && !partner_ && p.Level == SpecialLevel;
    bool struckOnKeys = false;
    for (ActorProcesslist* list : {&EnemyList, &Enemy2List})
        for (const Realactor* e = list->head; e; e = e->next) {
            // A capacitor winding up its discharge, which no step gets the hero out of in time:
            // the thunder stuns it before it lets go.
            charging = charging || (dynamic_cast<const Condens*>(e) && e->CurState == 9 && e->CurFrame < 455 &&
                                    std::abs(e->X - p.X) < 72 && std::abs(e->Y - p.Y) < 40 &&
                                    std::abs(e->FloorHeight - p.FloorHeight) <= 6);
            constexpr int kStrikeLands = 20;
            struckOnKeys = struckOnKeys || (!words_ && monitorStrikesAt(*e, p) && e->StateTime < kStrikeLands &&
                                            (byListeningKeys(p, 0) || strikesMet));
            // Walking bombs closing in (walking, state 30, or stopped to look round, 1): the
            // thunder holds them where they stand a while, lit or not, and the hero walks on out
            // of their way.
            if (const auto* b = dynamic_cast<const WalkBomb*>(e); b && (b->CurState == 30 || b->CurState == 1) &&
                                                                   std::abs(e->FloorHeight - p.FloorHeight) <= 6 &&
                                                                   std::abs(e->X - p.X) < 48 && std::abs(e->Y - p.Y) < 24)
                ++bombs;
            if (!(e->Attribute & 1) || !ready(*e) || dynamic_cast<const HighQuality*>(e) ||
                std::abs(e->FloorHeight - p.FloorHeight) > 6)
                continue;
            if (std::abs(e->X - p.X) < 64 && std::abs(e->Y - p.Y) < 40)
                ++around;
        }
    // In fair play a hero with floor beside it steps off the capacitor's row out of the
    // discharge instead, which costs nothing.
    constexpr int kOffRow = 8;
    if (charging && !words_ &&
        (std::abs(footing(p.X, p.Y + kOffRow) - p.FloorHeight) <= kStep ||
         std::abs(footing(p.X, p.Y - kOffRow) - p.FloorHeight) <= kStep))
        charging = false;
    // At the first level its blow is too weak to pay against a crowd that gets up again. A lone
    // hero walking past foes calls it on two at its elbows: it walks on while they are down.
    const Goal* g = goal();
    const bool passing =
        !partner_ && g && g->kind == Goal::Walk && g->past && !g->keepThunder && around >= 2 && p.Energy >= kLeft && p.Level >= 2;
    // A gate opens only while every hero stands in its doorway, and a blow that knocks one out of
    // it shuts it again: heroes there call it on any foe at their elbows, and the gate opens while
    // the foes are down. (A lone hero at stage 3's last gate, met there by the squads' brawlers,
    // was rammed out of the doorway again and again, and off the yard's east edge.)
    const bool atTheDoor = !words_ && g && g->kind == Goal::Gate && around >= 1 &&
                           p.Energy >= kLeft && std::abs(p.X - g->x) <= g->near && std::abs(p.Y - g->y) <= g->near;
    // Not in stage 2's gauntlet while its fence is live: the soldiers it knocks down get up where
    // they fell, round a hero the fence keeps from walking away, and crowd it again at once; a
    // lone hero called it there six times a run on average and beat no wave sooner for it.
    const bool crowd = (around >= 3 || bombs >= 2) && p.Energy >= kCrowdLeft && p.Level >= 2 &&
                       !liveFence();
    if (!crowd && !charging && !passing && !struckOnKeys && !atTheDoor)
        return false;
    releaseAll();
    thundered_ = 1;
    return true;
}

bool HeroPilot::inMotorsJab(const Player& p)
{
    // As far as its jab was seen to land from, on its rows.
    constexpr int kJabReach = 56, kJabRows = 10;
    for (ActorProcesslist* list : {&EnemyList, &Enemy2List})
        for (const Realactor* e = list->head; e; e = e->next)
            if (dynamic_cast<const Motor*>(e) && e->CurState == motorstate::E_ATTACK3 && e->HP > 0 &&
                std::abs(e->X - p.X) <= kJabReach && std::abs(e->Y - p.Y) <= kJabRows &&
                std::abs(e->FloorHeight - p.FloorHeight) <= kStep)
                return true;
    return false;
}

bool HeroPilot::knockedDownAmongFoes(const Player& p) const
{
    constexpr char kDownFront = 13, kDownBack = 14, kDownHeavy = 72;
    return !words_ && partner_ && p.Level == 1 &&
           (p.NextState == kDownFront || p.NextState == kDownBack || p.NextState == kDownHeavy);
}

bool HeroPilot::hopBombs(const Player& p, const Goal& g)
{
    if (p.CurState > kWalkUp || p.InAir != 0 || offWay_ || !climb_.empty())
        return false;
    // Nearer than this a bomb walking at the hero touches it before a step takes it away (and
    // the thunder would be called on it).
    constexpr int kTouchX = 48, kTouchY = 24;
    bool near = false;
    for (ActorProcesslist* list : {&EnemyList, &Enemy2List})
        for (const Realactor* e = list->head; e && !near; e = e->next)
            near = dynamic_cast<const WalkBomb*>(e) && (e->CurState == 30 || e->CurState == 1) &&
                   std::abs(e->FloorHeight - p.FloorHeight) <= kStep && std::abs(e->X - p.X) < kTouchX &&
                   std::abs(e->Y - p.Y) < kTouchY;
    const auto [dx, dy] = stepToward(p, g);
    if (!near || jumpOverDrop(p, dx, dy) || !steer(p, g.x, g.y, g.near))
        return false;
    tapKey(keys_.jump);
    return true;
}

const Realactor* HeroPilot::straggler(const Player& p) const
{
    const Realactor* best = nullptr;
    for (ActorProcesslist* list : {&EnemyList, &Enemy2List})
        for (const Realactor* e = list->head; e; e = e->next)
            if ((e->Attribute & 1) && e->HP > 0 && e->Energy >= 0 && !dynamic_cast<const HighQuality*>(e) &&
                !byTheGuard(*e) && std::abs(e->FloorHeight - p.FloorHeight) <= floorSlack() &&
                (!best || std::abs(e->X - p.X) + std::abs(e->Y - p.Y) < std::abs(best->X - p.X) + std::abs(best->Y - p.Y)))
                best = e;
    return best;
}

bool HeroPilot::kickable(const Player& p, const Realactor& e) const
{
    // A soldier ready on the hero's floor, with floor to land on between them.
    const bool soldier = dynamic_cast<const Stander1*>(&e) || dynamic_cast<const Disc1*>(&e);
    if (!soldier || !ready(e) || swinging(e) || kickRest_ > frames_ || std::abs(e.FloorHeight - p.FloorHeight) > kStep)
        return false;
    const int toward = e.X < p.X ? -1 : 1;
    for (int x = p.X; (e.X - x) * toward > 0; x += toward * 8)
        if (std::abs(footing(x, e.Y) - p.FloorHeight) > kStep)
            return false;
    return floorAhead(p, toward);
}

bool HeroPilot::floorAhead(const Player& p, int toward)
{
    // A kick that misses flies on past the foe, and one struck in the air is thrown further: a
    // drop within that reach (the end of a band) would take the hero down off the way.
    constexpr int kFlight = 72, kDeep = 8;
    for (int d = 8; d <= kFlight; d += 8)
        for (int dy : {-kDeep, 0, kDeep})
            if (footing(p.X + toward * d, p.Y + dy) + kStep < p.FloorHeight)
                return false;
    return true;
}

bool HeroPilot::kickIn(const Player& p, const Realactor& e)
{
    // A soldier on its row, ready and a little further than a jab reaches, is kicked from a jump
    // towards it: its punch waits while the hero is in the air, and the kick lands first.
    const int dx = std::abs(e.X - p.X);
    if (dx < kKickFrom || dx > kKickTo || p.CurState > 2)
        return false;
    const int toward = e.X < p.X ? -1 : 1;
    if (!landsClearOfBananas(p, toward))
        return false;
    // The kick flies the way the hero faces: turned first.
    if ((toward > 0) != (p.Flip == 0)) {
        releaseAll();
        tapKey(toward < 0 ? keys_.left : keys_.right);
        return true;
    }
    kickToward(toward);
    return true;
}

bool HeroPilot::landsClearOfBananas(const Player& p, int toward, const Realactor* over) const
{
    // A jump is in the air this long and carries the hero this far along: a banana at the spot
    // it comes down on by then trips it as it lands (one that passes under its feet meanwhile
    // does no harm).
    constexpr int kAirFrames = 32, kAcross = 62, kMargin = 4;
    if (words_)
        return true;
    const int x = p.X + (toward == kStraightUp ? 0 : toward * kAcross);
    return bananaFree(p, x, p.Y, over) > kAirFrames + kMargin;
}

void HeroPilot::kickToward(int toward)
{
    kicking_ = toward;
    releaseAll();
    if (toward != kStraightUp)
        hold(toward < 0 ? keys_.left : keys_.right, true);
    tapKey(keys_.jump);
    kickAt_ = frames_;
}

bool HeroPilot::letThrow(const Player& p, const Realactor& e)
{
    if (snowThrown_ || snowWaited_ >= kSnowWait || !dynamic_cast<const Snow*>(&e))
        return false;
    for (const Itemactor* i = ItemList.head; i; i = i->next)
        if (dynamic_cast<const SnowBall*>(i)) {
            snowThrown_ = true;
            return false;
        }
    // Its throwing range on its row, on the hero's side, on ground level with its own.
    const int side = p.X < e.X ? -1 : 1;
    const int x = e.X + side * kSnowRange;
    if (std::abs(footing(x, e.Y) - e.FloorHeight) > kStep || beyondEdge(x))
        return false;
    ++snowWaited_;
    if (!steer(p, x, e.Y, 4) && (p.Flip == 0) != (side < 0))
        tapKey(side < 0 ? keys_.right : keys_.left);
    return true;
}

bool HeroPilot::runIn(const Player& p, const Realactor& e)
{
    const int dx = std::abs(e.X - p.X);
    if (dx < kRunFrom || dx > kRunTo || p.CurState > kWalk || p.InAir != 0 || runRest_ > frames_ ||
        std::abs(e.FloorHeight - p.FloorHeight) > kStep)
        return false;
    // Flat floor up to the foe and a stretch past it: a run stops at no edge.
    const int toward = e.X < p.X ? -1 : 1;
    for (int x = p.X; (e.X + toward * 48 - x) * toward > 0; x += toward * 8)
        if (std::abs(footing(x, p.Y) - p.FloorHeight) > kStep)
            return false;
    running_ = toward;
    runAt_ = frames_;
    runGoal_ = at_;
    runStruck_ = false;
    ++runs_;
    releaseAll();
    return runOn(p);
}

void HeroPilot::endRun()
{
    // A walk's press of a direction runs while the count of a step that way is short of ten.
    constexpr int kDoubleTapFrames = 12;
    running_ = 0;
    runRest_ = frames_ + kRunRest;
    runQuiet_ = frames_ + kDoubleTapFrames;
    releaseAll();
}

bool HeroPilot::runOn(const Player& p)
{
    // The run's jumps (long and short), their ends and falls, and the two blows.
    constexpr char kLongRunJump = 32, kRunJumpFallLast = 37, kRunAttack = 23, kRunJumpAttack = 48;
    // Frames a run lasts at most, and the frames its start may take.
    constexpr int kRunFrames = 150, kRunStartFrames = 40;
    const uint8_t ahead = running_ < 0 ? keys_.left : keys_.right;
    const char walked = running_ < 0 ? kWalkedRight + 1 : kWalkedRight;
    const bool jumps = runs_ % 2 == 0;
    const bool blow = p.CurState == kRunAttack || p.CurState == kRunJumpAttack;
    const bool flying = p.CurState >= kLongRunJump && p.CurState <= kRunJumpFallLast;
    // It ends with the goal it was started in, and is given up when it does not start soon.
    const bool started = p.CurState == kRun || blow || flying;
    const bool over = frames_ - runAt_ > kRunFrames || at_ != runGoal_ ||
                      (!started && frames_ - runAt_ > kRunStartFrames) ||
                      (runStruck_ && !blow && !flying && p.CurState != kRun) ||
                      !(p.CurState == kStand || p.CurState == kWalk || p.CurState == kRun || blow || flying);
    if (over) {
        endRun();
        return false;
    }
    // The nearest foe ahead on the hero's row: the blow is pressed as it comes into reach.
    int dx = 1 << 20;
    for (ActorProcesslist* list : {&EnemyList, &Enemy2List})
        for (const Realactor* e = list->head; e; e = e->next)
            if ((e->Attribute & 1) && e->HP > 0 && std::abs(e->Y - p.Y) <= 8 && (e->X - p.X) * running_ > 0)
                dx = std::min(dx, std::abs(e->X - p.X));
    if (flying) {
        if (!runStruck_ && dx <= 40) {
            tapKey(keys_.attack);
            runStruck_ = true;
        }
        return true;
    }
    if (blow)
        return true;
    if (p.CurState == kRun) {
        hold(ahead, true);
        if (!runStruck_ && jumps && dx <= 80) {
            tapKey(keys_.jump);
        } else if (!runStruck_ && !jumps && dx <= 34) {
            tapKey(keys_.attack);
            runStruck_ = true;
        } else if (dx > kRunTo + 40) {
            endRun();  // the foe is gone from ahead
            return false;
        }
        return true;
    }
    // A run starts with a second press of the direction soon after a step that way; a stand of
    // long standing is left by a step first.
    if (p.CurState == kWalk)
        hold(ahead, p.LastAction != walked && p.ActCount <= 9);
    else
        hold(ahead, (p.LastAction == walked && p.ActCount < 8) || (p.ActCount >= 6 && p.ActCount <= 8) || p.ActCount > 12);
    return true;
}

bool HeroPilot::kickOn(const Player& p)
{
    // The two kicks' states.
    constexpr char kJumpKick = 21, kMoveKick = 22;
    const bool air = p.InAir != 0 || p.CurState == kJump || p.CurState == kJumpKick || p.CurState == kMoveKick ||
                     p.CurState == kJumpFall;
    if (!air && frames_ - kickAt_ > 2) {
        kicking_ = 0;
        kickRest_ = frames_ + 12;
        hold(keys_.left, false);
        hold(keys_.right, false);
        return false;
    }
    if (kicking_ != kStraightUp)
        hold(kicking_ < 0 ? keys_.left : keys_.right, true);
    // Attack pressed every other frame from the jump's rise on, until it turns into the kick.
    if (p.CurState == kJump && frames_ - kickAt_ >= 2 && (frames_ - kickAt_) % 2 == 0)
        tapKey(keys_.attack);
    return true;
}

bool HeroPilot::offBananasRows(const Player& p)
{
    // A banana slides a pixel a frame across but only a quarter of one in depth, where a hero
    // walks nearly a row a frame: one that will soon be at the hero's feet is let by a step off
    // its rows (a jump over it may come down on another, or on it where it stops).
    constexpr int kSoon = 24, kRows[] = {20, -20, 28, -28}, kAlong[] = {0, -24, 24};
    if (bananaStepUntil_ > frames_) {
        if (p.CurState <= kWalkUp && p.InAir == 0 && steer(p, bananaStepX_, bananaStepY_, 2)) {
            keepLevel(p);
            return true;
        }
        bananaStepUntil_ = 0;
    }
    if (p.CurState > kWalkUp || p.InAir != 0 || charged_ != 0)
        return false;
    const int free = bananaFree(p, p.X, p.Y);
    if (free > kSoon)
        return false;
    int best = free, bestX = 0, bestY = 0, bestFrames = 0;
    for (int dy : kRows)
        for (int dx : kAlong) {
            // Well inside the floor: a blow taken there does not knock the hero over its edge.
            constexpr int kInside = 12;
            const int x = p.X + dx, y = p.Y + dy, on = dy > 0 ? kInside : -kInside;
            if (!onFloorAt(p, x, y) || !onFloorAt(p, x, y + on) || beyondEdge(x))
                continue;
            // The frames the walk there takes: a row a frame and a little, a pixel a frame.
            const int frames = std::max(std::abs(dx), std::abs(dy) * 5 / 4);
            const int there = bananaFree(p, x, y) - frames;
            if (there > best) {
                best = there;
                bestX = x;
                bestY = y;
                bestFrames = frames;
            }
        }
    if (best <= kSoon)
        return false;
    bananaStepX_ = bestX;
    bananaStepY_ = bestY;
    bananaStepUntil_ = frames_ + bestFrames + 6;
    releaseAll();
    steer(p, bestX, bestY, 2);
    keepLevel(p);
    return true;
}

bool HeroPilot::overBanana(const Player& p)
{
    if (bananaHop_ != 0) {
        const bool air = p.InAir != 0 || p.CurState == kJump || p.CurState == kJumpFall;
        if (air || frames_ - bananaHopAt_ <= 2) {
            if (bananaHop_ != kStraightUp)
                hold(bananaHop_ < 0 ? keys_.left : keys_.right, true);
            return true;
        }
        bananaHop_ = 0;
        hold(keys_.left, false);
        hold(keys_.right, false);
        return false;
    }
    // It trips only a hero whose feet are at its own height, and it is harmless while it flies
    // off, falls or lies blinking after a trip.
    // How near its edge comes to the hero's before the jump: it slides a pixel a frame, and a
    // hero walking into it closes as fast again.
    constexpr int kSeen = 14;
    if (p.CurState > 2 || p.InAir != 0 || charged_ != 0)
        return false;
    for (ActorProcesslist* list : {&EnemyList, &Enemy2List})
        for (const Realactor* e = list->head; e; e = e->next) {
            if (!dynamic_cast<const Banana*>(e) || !bananaTrips(*e) || e->Z != p.Z)
                continue;
            if (std::abs(e->Y - p.Y) >= e->HalfDepth + p.HalfDepth + 4 ||
                std::abs(e->X - p.X) >= e->HalfWidth + p.HalfWidth + kSeen)
                continue;
            // One that slides at the hero, or one the hero walks into; one that waits beside a
            // hero that stands is no danger, and one sliding away is none either.
            const int toHero = p.X < e->X ? -1 : 1;
            const bool sliding = e->CurState == kBananaSliding && (e->WalkSpeedX > 0 ? 1 : -1) == toHero;
            const bool walkedInto = p.CurState == kWalk && (p.Flip == 0 ? 1 : -1) == -toHero;
            if (!sliding && !walkedInto)
                continue;
            // Over it, where there is floor beyond to land on; else straight up, to let it by;
            // neither onto another banana (nor straight up onto this one, which may stop there).
            const int toward = e->X < p.X ? -1 : 1;
            const bool over = floorAhead(p, toward) && !jumpOverDrop(p, toward, 0);
            if (over && landsClearOfBananas(p, toward, e))
                bananaHop_ = toward;
            else if (landsClearOfBananas(p, kStraightUp))
                bananaHop_ = kStraightUp;
            else
                continue;
            bananaHopAt_ = frames_;
            releaseAll();
            if (bananaHop_ != kStraightUp)
                hold(toward < 0 ? keys_.left : keys_.right, true);
            tapKey(keys_.jump);
            return true;
        }
    return false;
}

bool HeroPilot::cooling(const Player& p)
{
    // Every blow heats the hero, and one struck hot leaves it standing tired, open to every blow:
    // past kHot it keeps its distance from the foes until it has cooled to kCool.
    constexpr int kHot = 60, kCool = 36, kClear = 90;
    if (p.Heat + p.HeatDelta >= kHot)
        cooling_ = true;
    else if (p.Heat + p.HeatDelta <= kCool)
        cooling_ = false;
    if (!cooling_) {
        coolHeld_ = 0;
        return false;
    }
    const Realactor* nearest = nullptr;
    for (ActorProcesslist* list : {&EnemyList, &Enemy2List})
        for (const Realactor* e = list->head; e; e = e->next)
            if ((e->Attribute & 1) && e->HP > 0 && std::abs(e->FloorHeight - p.FloorHeight) <= 6 &&
                (!nearest || std::abs(e->X - p.X) < std::abs(nearest->X - p.X)))
                nearest = e;
    // Held where it stands (a wall or a corner behind it), the step away is not taken: it stands
    // and cools there. Taken by turns with the walk back to the foe, in the frames the walk in
    // depth skips this, it held the hero walking on the spot, and a hero that neither stands nor
    // walks long does not cool: in the meeting room, for good, beside two bolts punching the air.
    coolHeld_ = p.X == coolX_ && p.Y == coolY_ ? coolHeld_ + 1 : 0;
    coolX_ = p.X;
    coolY_ = p.Y;
    if (!nearest || std::abs(nearest->X - p.X) > kClear || coolHeld_ >= kStuckFrames) {
        standStill();
        return true;
    }
    // Away from it, within the picture, and off its row.
    const int away = nearest->X <= p.X ? 1 : -1;
    const int x = std::clamp(p.X + away * 60, ViewX + kEdge + 4, ViewX + 320 - kEdge - 4);
    const int y = p.Y + (nearest->Y <= p.Y ? 12 : -12);
    const bool level = std::abs(footing(x, y) - p.FloorHeight) <= kStep;
    steer(p, x, level ? y : p.Y, 2);
    keepLevel(p);
    return true;
}

bool HeroPilot::aloneFairIn(char stage) const
{
    // Stage 2's crowds, fence and capacitors meet a lone hero without the words still at the first
    // level: the rules made for them hold there only.
    return !words_ && !partner_ && CurStage == stage;
}

bool HeroPilot::glovedUp(const Player& p)
{
    // The speed glove quickens a hero's blows for a while: a lone hero meets stage 2's crowds at the
    // first level, and puts it on whenever it fights there, and in stage 3 (the event stage's
    // crowds and the way back from it) with those still held. The power glove doubles its blows:
    // those are kept for boss 2, and only the ones held beyond them put on here (the store by
    // stage 3's extra life brings it more than boss 2 needs), or all in stage 2 by a hero short of
    // lives.
    if (!(aloneFairIn(kStageTwo) || aloneFairIn(kStageThree)) || p.CurState != kStand || !p.ItemScreen)
        return false;
    for (const char code : {playtest::kPowerGloveItem, playtest::kSpeedGloveItem}) {
        const bool keeps = code == playtest::kPowerGloveItem &&
                           !(CurStage == kStageTwo && *p.constants().lives < kLivesToKeepGloves);
        const int kept = keeps ? kGlovesForBoss2 : 0;
        if (playtest::timedItemRunning(p, code) || p.ItemScreen->getNumberItem(code) <= kept)
            continue;
        releaseAll();
        if (frames_ % 8 == 0)
            tapKey(quickItemKey(code, hero_ == 1 ? PlayerCPU::PlayPosition : PlayerFAN::PlayPosition));
        return true;
    }
    return false;
}

bool HeroPilot::clearOfRevival(const Player& p)
{
    // A capacitor knocked out of its ground warps home and comes back there with a discharge
    // that knocks down a hero within about 20 pixels of it on its rows: in stage 2's key room,
    // where the pair stand by the north wall, a lone hero waiting there to strike it again takes
    // it time after time. It keeps this far from the spot until the discharge is spent.
    constexpr char kWarpHome = 13, kRevival = 15;
    constexpr int kRevivalLast = 699, kClearX = 56, kClearRows = 22;
    if (!aloneFairIn(kStageTwo))
        return false;
    for (const Realactor* f = EnemyList.head; f; f = f->next) {
        const auto* c = dynamic_cast<const Condens*>(f);
        if (!c || c->HP <= 0 || !(c->CurState == kWarpHome || (c->CurState == kRevival && c->CurFrame <= kRevivalLast)))
            continue;
        const int x = c->CurState == kWarpHome ? c->SpawnX : c->X, y = c->CurState == kWarpHome ? c->SpawnY : c->Y;
        if (std::abs(p.X - x) >= kClearX || std::abs(p.Y - y) >= kClearRows)
            continue;
        // Off its rows where the floor goes on there, else along them.
        const int away = p.Y >= y ? 1 : -1;
        for (int to : {y + away * kClearRows, y - away * kClearRows})
            if (onFloorAt(p, p.X, to)) {
                steer(p, p.X, to, 2);
                keepLevel(p);
                return true;
            }
        steer(p, p.X >= x ? x + kClearX : x - kClearX, p.Y, 2);
        keepLevel(p);
        return true;
    }
    return false;
}

int HeroPilot::lurkersRows(const Player& p, const Gcpu& g) const
{
    // A lurker rises behind its hero and, once risen, pounces on it if it stands within 30 rows of
    // the spot it rose on (else it sinks again); the pounce strikes only a hero on its rows,
    // within its half depth and the hero's.
    constexpr char kRising = 1, kPouncing = 2;
    constexpr int kRows = 30, kMargin = 6;
    if (g.HeroNo != hero_ || g.Active == 0)
        return 0;
    return g.CurState == kRising ? kRows + kMargin : g.CurState == kPouncing ? g.HalfDepth + p.HalfDepth + kMargin : 0;
}

bool HeroPilot::clearOfLurker(const Player& p)
{
    // Stage 4's lurkers are bound to a hero each (the letter ring wakes one at each of its
    // switches). No blow hurts one, and each of its blows takes a ninth of a second-level hero's
    // bar: while one rises or pounces, the hero steps off the rows it strikes on.
    constexpr int kPounceClear = 72;
    if (p.InAir != 0)
        return false;
    for (const Realactor* e = EnemyList.head; e; e = e->next) {
        const auto* g = dynamic_cast<const Gcpu*>(e);
        const int rows = g ? lurkersRows(p, *g) : 0;
        if (rows == 0 || std::abs(p.Y - g->Y) >= rows)
            continue;
        // One wakes rising where the hero has sunk the switch's pad: the hero jumps out at once,
        // away from it, rather than when its walk has found the pad's wall.
        if (inSwitch_) {
            const bool north = p.Y <= g->Y;
            hold(keys_.up, north);
            hold(keys_.down, !north);
            hold(keys_.left, false);
            hold(keys_.right, false);
            tapKey(keys_.jump);
            return true;
        }
        // Off its rows, else along them out of its pounce's reach (short of where it would charge
        // instead) where the floor gives no such rows: the ring's edge, its sunk pads.
        const int away = p.Y >= g->Y ? 1 : -1, side = p.X >= g->X ? 1 : -1;
        const int spots[4][2] = {{p.X, g->Y + away * rows},
                                 {p.X, g->Y - away * rows},
                                 {g->X + side * kPounceClear, p.Y},
                                 {g->X - side * kPounceClear, p.Y}};
        for (const auto& [x, y] : spots)
            if (onFloorClearOfPads(p, x, y)) {
                steer(p, x, y, 2);
                keepLevel(p);
                return true;
            }
    }
    return false;
}

bool HeroPilot::onFloorAt(const Player& p, int x, int y)
{
    // At the hero's floor's height there, and half way there as well.
    return std::abs(footing(x, y) - p.FloorHeight) <= kStep &&
           std::abs(footing((p.X + x) / 2, (p.Y + y) / 2) - p.FloorHeight) <= kStep;
}

bool HeroPilot::onFloorClearOfPads(const Player& p, int x, int y)
{
    // No sunk pad there or half way either: a hero that drops off the ring's floor into one starts
    // the ring's word again.
    return onFloorAt(p, x, y) && !sunkSwitchAt(x, y) && !sunkSwitchAt((p.X + x) / 2, (p.Y + y) / 2);
}

void HeroPilot::keepOffTheLurkers(const Player& p)
{
    // Nor does a step take the hero back onto those rows while it rises or pounces.
    constexpr int kLook = 4;
    if (words_)
        return;
    holdBackFrom(p, kLook, [&](int, int y) {
        for (const Realactor* e = EnemyList.head; e; e = e->next)
            if (const auto* g = dynamic_cast<const Gcpu*>(e)) {
                const int rows = lurkersRows(p, *g);
                if (std::abs(y - g->Y) < rows && std::abs(p.Y - g->Y) >= rows)
                    return true;
            }
        return false;
    });
}

void HeroPilot::keepOffTheBananas(const Player& p)
{
    // Nor into a banana's feet: it trips a hero that walks into it whether it slides or waits
    // (only not while it flies off, falls or lies blinking, and one soon done blinking is as
    // good as up).
    constexpr int kLook = 4, kBlinkEnding = 24;
    // Not the side a jump over one is taking off to: held back, the hop goes straight up and
    // comes down on it.
    if (words_ || bananaHop_ != 0 || kicking_ != 0 || p.InAir != 0)
        return;
    std::vector<const Realactor*> standing;
    for (ActorProcesslist* list : {&EnemyList, &Enemy2List})
        for (const Realactor* e = list->head; e; e = e->next)
            if (dynamic_cast<const Banana*>(e) && std::abs(e->FloorHeight - p.FloorHeight) <= kStep &&
                bananaTrips(*e, kBlinkEnding))
                standing.push_back(e);
    if (standing.empty())
        return;
    const auto into = [&p, &standing](int x, int y) {
        for (const Realactor* e : standing) {
            const int depth = e->HalfDepth + p.HalfDepth, width = e->HalfWidth + p.HalfWidth + 2;
            const bool there = std::abs(e->Y - y) < depth && std::abs(e->X - x) < width;
            const bool now = std::abs(e->Y - p.Y) < depth && std::abs(e->X - p.X) < width;
            if (there && !now)
                return true;
        }
        return false;
    };
    holdBackFrom(p, kLook, into);
}

bool HeroPilot::clearOfDischarge(const Player& p)
{
    // A capacitor's discharge strikes a hero whose middle stands within its half depth of its row
    // and its half width and 45 pixels along it. A hero going for another foe past one (stage 0's
    // pair on their ledge: the nearer one lets go as the hero comes by, and the other is fought)
    // walks on into it time after time, a fifth of a bar each. Off its rows, a few from its
    // reach, the hero waits for it to be spent; on them, it steps off them, as the discharge
    // winds up long enough for a step in depth and not for the walk back along the row. (Two
    // heroes fight a capacitor off its rows already, and wait by each other's fights; the one left
    // when its partner is out keeps to their ways.)
    constexpr int kMarginX = 8, kMarginRows = 3, kOffRows = 9, kWaitX = 84, kWaitRows = 24;
    for (ActorProcesslist* list : {&EnemyList, &Enemy2List})
        for (const Realactor* c = list->head; c; c = c->next) {
            if (c->HP <= 0 || !discharging(*c) || std::abs(c->FloorHeight - p.FloorHeight) > 6)
                continue;
            const int dx = std::abs(p.X - c->X), dy = std::abs(p.Y - c->Y);
            const int reachX = c->HalfWidth + 45 + kMarginX;
            if (dx > kWaitX || dy > kWaitRows)
                continue;
            if (dy > c->HalfDepth + kMarginRows || dx > reachX) {
                standStill();
                return true;
            }
            const int away = p.Y >= c->Y ? 1 : -1, off = c->HalfDepth + kOffRows;
            for (int to : {c->Y + away * off, c->Y - away * off})
                if (onFloorAt(p, p.X, to)) {
                    steer(p, p.X, to, 2);
                    keepLevel(p);
                    return true;
                }
            steer(p, p.X >= c->X ? c->X + reachX + 4 : c->X - reachX - 4, p.Y, 2);
            keepLevel(p);
            return true;
        }
    return false;
}

bool HeroPilot::dodge(const Player& p, const Realactor* e, int reach)
{
    if (clearOfRevival(p))
        return true;
    // Caught between two (one ready behind the hero, within its blow's reach), or facing a blow
    // already under way that the hero's own does not reach first: off the row, to the side the
    // floor goes on at the hero's height.
    // A blow's reach in x, from the middle of the one who strikes it.
    constexpr int kBlowReach = 72;
    const int ahead = e && e->X < p.X ? -1 : 1;
    const Realactor* from = nullptr;
    // A snowman's punch strikes from the part of it that reaches twice its half depth.
    const auto inLine = [&](const Realactor& f) {
        const int rows = snowWindingUp(f) ? 2 * f.HalfDepth + p.HalfDepth - 1 : 6;
        return std::abs(f.FloorHeight - p.FloorHeight) <= 6 && std::abs(f.Y - p.Y) <= rows;
    };
    for (ActorProcesslist* list : {&EnemyList, &Enemy2List})
        for (const Realactor* f = list->head; f && !from; f = f->next) {
            // The guard swats a hero who comes close: kept at a distance.
            if (dynamic_cast<const HighQuality*>(f) && std::abs(f->X - p.X) < kGuardSwat &&
                std::abs(f->Y - p.Y) < 20) {
                from = f;
                continue;
            }
            // (Not by the piano's keys while it listens: a step aside there sounds a wrong note.)
            constexpr int kStepAside = 16;
            if (!words_ && f->HP > 0 && monitorStrikesAt(*f, p) && !byListeningKeys(p, kStepAside)) {
                from = f;
                continue;
            }
            if (f->HP <= 0 || dynamic_cast<const HighQuality*>(f) || !inLine(*f))
                continue;
            const int fdx = std::abs(f->X - p.X);
            // The brawler's punch winds up long and lands hard: the hero steps out of its line
            // even when its own blows would reach first, and strikes once the punch is spent.
            const auto* brawler = dynamic_cast<const Trans1*>(f);
            const bool windUp =
                (brawler && f->CurState == 4 && brawler->ActCount < kBrawlerPunchLands) || snowWindingUp(*f);
            const bool blow =
                swinging(*f) && fdx <= kBlowReach && (f != e || fdx > reach || !(f->Attribute & 1) || windUp);
            const bool behind = e && f != e && (f->Attribute & 1) && ready(*f) && (f->X - p.X) * ahead < 0 &&
                                fdx <= kTheirReach;
            if (blow || behind)
                from = f;
        }
    // A dodge that gets the hero nowhere (a wall where it would step) is given up for a while.
    constexpr int kDodgeFrames = 16, kDodgeRest = 40;
    if (dodged_ < 0) {
        ++dodged_;
        return false;
    }
    if (!from) {
        dodged_ = 0;
        return false;
    }
    // A brawler some ticks into the wind-up of its punch on the hero's row is jumped at: the punch
    // passes under the hero's feet, and the kick comes down on the brawler. (Jumped too early,
    // the hero lands before the punch is spent.)
    constexpr int kJumpPunchFrom = 6;
    if (const auto* brawler = dynamic_cast<const Trans1*>(from);
        brawler && from->CurState == 4 && brawler->ActCount >= kJumpPunchFrom &&
        brawler->ActCount < kBrawlerPunchLands && p.InAir == 0 && p.CurState <= 2 && kickRest_ <= frames_) {
        // Towards it with floor beyond to land on; by a floor's edge, straight up.
        const int toward = from->X < p.X ? -1 : 1;
        const int way = floorAhead(p, toward) ? toward : kStraightUp;
        if (landsClearOfBananas(p, way)) {
            kickToward(way);
            return true;
        }
    }
    const bool moved = p.Y != dodgeY_ || p.X != dodgeX_;
    dodged_ = moved ? 1 : dodged_ + 1;
    dodgeX_ = p.X;
    dodgeY_ = p.Y;
    if (dodged_ > kDodgeFrames) {
        dodged_ = -kDodgeRest;
        return false;
    }
    // Off the row where the floor goes on beside it; where it does not (a narrow ledge), or the
    // step aside gets the hero nowhere, back along the row out of the blow's reach.
    constexpr int kAside = 16, kStuckAside = 6;
    const int away = from->Y <= p.Y ? kAside : -kAside;
    const int to = onFloorAt(p, p.X, p.Y + away) ? p.Y + away : onFloorAt(p, p.X, p.Y - away) ? p.Y - away : p.Y;
    standStill();
    // The capacitor's strikes and sparks reach a row or two either side: only distance keeps
    // them off. Its charged discharge reaches far along its row but only its half depth off it,
    // and a step in depth gets out of it before it lets go, where the walk back does not.
    const bool wide = (dynamic_cast<const Condens*>(from) && (words_ || !discharging(*from))) ||
                      dynamic_cast<const HighQuality*>(from);
    if (to != p.Y && dodged_ <= kStuckAside && !wide) {
        hold(keys_.up, to < p.Y);
        hold(keys_.down, to > p.Y);
    } else {
        const int side = from->X <= p.X ? 1 : -1;
        // The monitor's strike reaches further, and it steps in as it winds up.
        constexpr int kMonitorOff = 130;
        const int off = monitorStrikesAt(*from, p) ? kMonitorOff : kBlowReach + 8;
        const int x = std::clamp(from->X + side * off, ViewX + kEdge + 4, ViewX + 320 - kEdge - 4);
        if ((x - p.X) * side <= 0)
            return false;
        hold(side > 0 ? keys_.right : keys_.left, true);
    }
    keepLevel(p);
    return true;
}

bool HeroPilot::fadingGem(const ItemBase& item)
{
    // A gem lies so many frames, then shakes a while and breaks; one that has lain long is
    // taken before it goes, whatever else the hero is doing.
    constexpr int kLies = 600, kMargin = 360;
    const auto* gem = dynamic_cast<const Gem*>(&item);
    return gem && (gem->CurState == 6 || (gem->CurState == 11 && gem->StateCount > kLies - kMargin));
}

bool HeroPilot::awayFromEdges(const Player& p) { return !dropRound(p.X, p.Y, p.FloorHeight, kStep); }

bool HeroPilot::dropRound(int x, int y, int floor, int deeper)
{
    // As far round the spot as a blow in the air throws a hero.
    constexpr int kAcross = 32, kDeep = 16;
    for (int dx : {-kAcross, 0, kAcross})
        for (int dy : {-kDeep, 0, kDeep})
            if (footing(x + dx, y + dy) + deeper < floor)
                return true;
    return false;
}

bool HeroPilot::landing(const ItemBase& item)
{
    const auto* gem = dynamic_cast<const Gem*>(&item);
    return gem && playtest::gemLanding(*gem);
}

bool HeroPilot::inSunkSwitch(const Player& p) { return sunkSwitchAt(p.X, p.Y); }

bool HeroPilot::sunkSwitchAt(int x, int y)
{
    // A switch's pad is two rows of four cells from a cell west of its x.
    for (const Effectactor* a = EffectList.head; a; a = a->next)
        if (const auto* s = dynamic_cast<const Stage2Switch*>(a);
            s && s->Lowered && x >= s->X - 8 && x < s->X + 24 && y >= s->Y && y < s->Y + 16)
            return true;
    return false;
}

int HeroPilot::nearestFoe(const Player& p)
{
    constexpr char kBoltPunch = 90;
    const auto inBlow = [this](const Realactor& e) {
        return !paired_ && (swinging(e) || (dynamic_cast<const Bolt1*>(&e) && e.CurState == kBoltPunch));
    };
    int near = 1 << 20;
    for (ActorProcesslist* list : {&EnemyList, &Enemy2List})
        for (const Realactor* e = list->head; e; e = e->next)
            if ((e->Attribute & 1) && (ready(*e) || inBlow(*e)) &&
                !dynamic_cast<const HighQuality*>(e) &&
                std::abs(e->FloorHeight - p.FloorHeight) <= 6)
                near = std::min(near, std::abs(e->X - p.X) + 2 * std::abs(e->Y - p.Y));
    return near;
}

bool HeroPilot::gatherShower(const Player& p, const Goal& g)
{
    // A shower rains many gems at once, which lie only a while: taken one by one as any gem is,
    // with the walk's own steps between, most of them broke round a lone hero. The hero gathers
    // them as it does in a boss's room, wasting no step, when no foe is at its elbow or in its
    // hold. (Two heroes share what rains, and their walks wait on each other.)
    const bool walking = g.kind == Goal::Walk || g.kind == Goal::Pick || g.kind == Goal::Fight ||
                         g.kind == Goal::Hunt || g.kind == Goal::Beat || g.kind == Goal::Clear;
    if (paired_ || !walking || p.Level > kLastGemLevel) {
        if (gatherer_)
            gatherer_->letGo();
        return false;
    }
    if (!gatherer_) {
        gatherer_ = std::make_unique<playtest::Fighter>(hero_);
        KeyClock* clock = &clock_;
        gatherer_->typer = [clock](uint8_t key, bool down) { down ? clock->press(key) : clock->release(key); };
    }
    // A gem it gathers long with none taken lies where the walk to it does not lead (another floor
    // beyond a wall, say): the gem is left to the way's own steps. The walk to the shower's own gem
    // is as long as the spot it lies on is far, and goes on as long as it comes nearer. Once that
    // gem is picked up, whoever's steps took it, the rain is gathered afresh.
    const Gem* own = gatherer_->showerGem();
    const int toOwn = own ? std::abs(own->X - p.X) + 2 * std::abs(own->Y - p.Y) : 0;
    if (!own && ownNearest_ >= 0)
        gatherStill_ = 0;
    const bool go = p.CurState != kCatch && nearestFoe(p) >= kGuard && gatherStill_ <= kGiveUpFrames;
    const bool nearer = own && (ownNearest_ < 0 || toOwn < ownNearest_);
    ownNearest_ = !own ? -1 : nearer ? toOwn : ownNearest_;
    if (!gatherer_->gather(go)) {
        if (!gatherer_->showering())
            gatherStill_ = 0;
        return false;
    }
    gatherStill_ = p.Gems == gatherGems_ && !nearer ? gatherStill_ + 1 : 0;
    gatherGems_ = p.Gems;
    // The walk's keys are let go, but not one the gatherer has just pressed too: let go now, it
    // would be up while the gatherer counts it as held and never presses it again, and the hero
    // would stand still by the gems it gathers.
    std::erase_if(held_, [this](uint8_t k) { return gatherer_->holds(k); });
    releaseAll();
    return true;
}

HeroPilot::KnownItem::KnownItem(const ItemBase& i) : item(&i), x(i.X), y(i.Y) {}

bool HeroPilot::KnownItem::is(const ItemBase& i) const { return item == &i && x == i.X && y == i.Y; }

bool HeroPilot::passedBy(const ItemBase& item) const
{
    return std::any_of(passedBy_.begin(), passedBy_.end(), [&item](const KnownItem& k) { return k.is(item); });
}

HeroPilot::ItemWay& HeroPilot::wayToItem(const ItemBase& item)
{
    const auto known = std::find_if(itemWays_.begin(), itemWays_.end(), [&item](const ItemWay& w) { return w.item.is(item); });
    if (known != itemWays_.end())
        return *known;
    return itemWays_.emplace_back(ItemWay{KnownItem(item), hopStepsTo(item.X, item.Y), 1 << 20});
}

bool HeroPilot::laterPickedWhenHurt(const ItemBase& item) const
{
    constexpr int kSameSpot = 8;
    for (std::size_t i = at_ + 1; i < leg_.size(); ++i)
        if (leg_[i].kind == Goal::Pick && leg_[i].hungry >= 100 && std::abs(leg_[i].x - item.X) <= kSameSpot &&
            std::abs(leg_[i].y - item.Y) <= kSameSpot)
            return true;
    return false;
}

bool HeroPilot::tend(const Player& p)
{
    // Ready foes near the hero on its floor, and those in a blow at it: an item is not walked to
    // past them. (A bolt's punch lasts long and lands again and again on a lone hero that walks
    // on for a gem beside it: in the event stage's meeting room, a third of a bar. Beside a
    // partner, a blow is as often at the partner, and the gem is taken before it breaks; the one
    // left when its partner is out keeps to their ways.)
    const int near = nearestFoe(p);
    // An item taken or broken leaves the lists: the ones given up or tried are forgotten once gone.
    std::vector<const ItemBase*> lying;
    forEachItem([&lying](const ItemBase& item) { lying.push_back(&item); });
    const auto gone = [&lying](const KnownItem& k) {
        return std::none_of(lying.begin(), lying.end(), [&k](const ItemBase* i) { return k.is(*i); });
    };
    std::erase_if(passedBy_, gone);
    std::erase_if(tried_, [&gone](const auto& t) { return gone(t.first); });
    std::erase_if(itemWays_, [&gone](const ItemWay& w) { return gone(w.item); });
    const bool low = p.Energy * 3 < p.MaxEnergy;
    // The weapons are left lying with the gems (a hero at full strength needs only its energy).
    const bool grows = p.Level >= 1 && p.Level <= kLastGemLevel;
    // While the piano waits for its answer every step on one of its keys sounds a note, and a walk
    // to what lies about on or by them spoils the tune: nothing is gone for till it is answered.
    if (listeningPiano())
        return false;
    const ItemBase* best = nullptr;
    int bestDistance = 0;
    bool bestFading = false;
    forEachItem([&](const ItemBase& item) {
        const bool fading = fadingGem(item);
        const bool energy = item.kind >= 11 && item.kind <= 13;
        // A gem still falling or bouncing is gone to where it comes down, and waited for there.
        const bool coming = landing(item);
        // A drink that heats the hero is left lying, one that cools it taken when it is warm. A
        // hero the words keep unhurt leaves the weapons and timed items lying: each changes its
        // moves for a while, under walks laid out for a hero without them.
        const auto* drink = dynamic_cast<const ItemDrink*>(&item);
        // The little figure that walks in place gives a life: worth any walk to a lone hero that
        // the words do not keep unhurt. (With a partner, the walk back for it holds the partner
        // up where the way ahead waits for both.)
        const bool life = dynamic_cast<const ItemBonus*>(&item) != nullptr && !words_ && !partner_;
        // One a later goal of the way takes whenever the hero is hurt (a bar passed on the way out,
        // taken on the way back to the hardest fight) is left for it unless the hero runs low before.
        const bool kept = energy && !low && laterPickedWhenHurt(item);
        // A weapon at a floor's edge is left lying by a lone hero in fair stage 2: by the upper
        // hall's west edge, the foes that came on while it stood there taking one knocked it off
        // into the pit below, or down into the gauntlet, from where no walk leads back up.
        const bool weapon = dynamic_cast<const ItemBomb*>(&item) || dynamic_cast<const ItemMine1*>(&item);
        const bool byADrop = weapon && aloneFairIn(kStageTwo) && dropRound(item.X, item.Y, item.FloorHeight, kDrop);
        const bool wanted = !byADrop && ((dynamic_cast<const Gem*>(&item) && grows) || life ||
                            (drink ? drink->Heat < 0 && p.Heat > 20
                                   : dynamic_cast<const ItemPickup*>(&item) &&
                                         (energy ? p.Energy < p.MaxEnergy && !kept : grows && !words_)));
        // One left behind beyond the picture's edge is gone back for while the view follows.
        if (!wanted || (item.CurState > 11 && !coming) ||
            (fading ? std::abs(item.X - p.X) > kFadingWalk : beyondEdge(item.X)) ||
            passedBy(item) ||
            (partner_ && std::abs(item.X - partner_->X) > kTether))
            return;
        // A gem on another floor is gone for by the ground's own ramps and the steps a hop takes
        // when that way is short: the statue waves' foes died on the ledge by the cave's mouth as
        // often as on their ground below it, and their gems lay there till they broke. A longer
        // way is not taken even for a gem about to break. (A lone hero's walk only: beside a
        // partner the walk round holds the partner up.)
        int steps = -1;
        if (std::abs(item.FloorHeight - p.FloorHeight) > 6) {
            if (partner_ || !dynamic_cast<const Gem*>(&item))
                return;
            // No walk from cell to cell is shorter than the straight count of cells, which falls
            // short of the pixels apart by at most two cells: one further off than that is left
            // before its way is counted, a search of the whole map.
            if (std::abs(item.X - p.X) + std::abs(item.Y - p.Y) - 16 >= kItemWalk)
                return;
            steps = stepsAt(wayToItem(item).steps, p.X, p.Y);
            if (steps < 0 || 8 * steps > kItemWalk)
                return;
        }
        const int d = steps >= 0 ? 8 * steps : std::abs(item.X - p.X) + 2 * std::abs(item.Y - p.Y);
        if (d > kItemWalk && !(energy && low) && !fading && !life)
            return;
        // A gem about to break goes before anything else that lies.
        if (!best || (fading && !bestFading) || (fading == bestFading && d < bestDistance)) {
            best = &item;
            bestDistance = d;
            bestFading = fading;
        }
    });
    // Pressed by a foe, the hero takes only what lies nearer than the foe stands, and not with the
    // foe at its elbow; low on energy, it goes for an energy item whatever comes, and for a gem
    // about to break through the fight, out of any blow under way first: the gems level it up.
    // A lone hero takes nothing where a bolt's punch reaches it, whatever it is: stooping for a
    // shower's gems one by one beside a bolt in the event stage's meeting room, it took the punch
    // every 57 ticks, eight times running.
    constexpr int kElbow = 40;
    const bool pressed = ((near < kElbow || (near < kGuard && bestDistance > near / 2)) &&
                          !(best && low && best->kind >= 11 && best->kind <= 13) && !bestFading) ||
                         (!paired_ && !words_ && boltWithinPunch(p));
    if (!best || pressed)
        return false;
    if (bestFading && p.CurState <= 2 && dodge(p, nullptr, 0))
        return true;
    // One the hero has gone for long and not taken lies where it cannot go.
    auto tried = std::find_if(tried_.begin(), tried_.end(), [best](const auto& t) { return t.first.is(*best); });
    if (tried == tried_.end())
        tried = tried_.insert(tried_.end(), {KnownItem(*best), 0});
    // Only the frames it could walk in count: not those it reels from a blow or holds a foe, nor
    // those a gem takes to come down; going round to one on another floor, nor those it comes
    // nearer by the way in.
    ItemWay* way = std::abs(best->FloorHeight - p.FloorHeight) > 6 ? &wayToItem(*best) : nullptr;
    const int left = way ? stepsAt(way->steps, p.X, p.Y) : 0;
    const bool nearer = way && left >= 0 && left < way->fewest;
    if (nearer)
        way->fewest = left;
    if (p.CurState <= 3 && !landing(*best) && !nearer && ++tried->second > kGiveUpFrames) {
        passedBy_.emplace_back(*best);
        return false;
    }
    // Round by the way; over its last steps (and in the air) straight onto the gem's own spot,
    // where a strike takes it facing either way: on a ramp, a spot beside it stands higher or
    // lower than its reach.
    if (way && left > 2 && p.InAir == 0) {
        const int here = p.X / 8 + p.Y / 8 * X_ZTile, on = routeOn(way->steps, here, 2);
        steer(p, on % X_ZTile * 8 + 4, on / X_ZTile * 8 + 4, 2);
        // A step up on the way is hopped onto from the walk (the ledge by the cave's mouth stands
        // 10 above the cave, and the gems of the foes that died on it lay there till they broke).
        for (const int cell : {routeOn(way->steps, here, 1), on})
            if (p.CurState <= kWalkUp && footing(cell % X_ZTile * 8 + 4, cell / X_ZTile * 8 + 4) > p.FloorHeight + kStep) {
                tapKey(keys_.jump);
                break;
            }
        return true;
    }
    if (way) {
        steer(p, best->X, best->Y, 3);
        if (frames_ % 6 == 0 && p.CurState == kStand && !landing(*best))
            tapKey(keys_.attack);
        return true;
    }
    // Beside it on its row, facing it: a strike takes what lies just ahead.
    const int side = p.X <= best->X ? -1 : 1;
    // One on another floor of the same height (across the ground between two floors) is not
    // reached by the straight walk, which steps off this floor and takes the long way back up,
    // its partner held at the view's edge meanwhile: two heroes in fair play pass it by.
    if (!words_ && partner_ && dropsOffTheWay(p, best->X + side * 18, best->Y, 3)) {
        passedBy_.emplace_back(*best);
        return false;
    }
    if (steer(p, best->X + side * 18, best->Y, 3)) {
        keepLevel(p);
        // Nor over a drop that one foot still stands beside (an item at a floor's edge).
        keepFromDrops(p);
        return true;
    }
    const bool facing = (side < 0) == (p.Flip == 0);
    if (!facing)
        tapKey(side < 0 ? keys_.right : keys_.left);
    else if (frames_ % 6 == 0 && p.CurState == kStand && !landing(*best))
        tapKey(keys_.attack);
    return true;
}

void HeroPilot::keepBy(const Player& p, const Player& partner)
{
    // Near enough that the view holds both heroes with room to spare.
    constexpr int kBeside = 40;
    fought_ = foe(p, 48);
    if (fought_) {
        strike(p, *fought_);
        return;
    }
    // Over a gap the partner has still to leap, it waits where it landed: the way back to the
    // partner is over the gap, onto a deck that gives way under a hero's feet.
    for (size_t n = 0; n < at_; ++n)
        if (const Goal& g = leg_[n]; g.kind == Goal::Leap && p.X >= g.toX && partner.X < g.toX &&
                                     partner.X >= g.x - kBeside && std::abs(partner.Y - g.y) <= kBeside &&
                                     std::abs(p.Y - g.y) <= kBeside) {
            releaseAll();
            return;
        }
    // Walled off from the partner (a block between them too high to jump onto, the partner held
    // at the view's far edge waiting for this hero to come): no nearer for long, the hero goes
    // round by the way the ground gives.
    wayToPartner(partner, still_ > 0 && still_ % kGiveUpFrames == 0);
    if (goRound(p))
        return;
    steer(p, partner.X, partner.Y, kBeside);
    // The wait keeps to the hero's floor: a step down (into a sunken switch, say) would leave it
    // held in a pit while its partner comes on.
    keepLevel(p);
}

bool HeroPilot::beyondEdge(int x) const { return x < ViewX + kEdge || x > ViewX + 320 - kEdge; }

void HeroPilot::beginAt(const Leg& leg, size_t at)
{
    begin(leg);
    at_ = std::min(at, leg_.size());
}

void HeroPilot::joinPartner()
{
    constexpr uint8_t kF4 = 0x3E;
    const char partnerLive = hero_ == 2 ? CPUIsLive : FANIsLive;
    if (partnerLive == 1)
        next("joined");
    else if (frames_ % 10 == 0)
        tapKey(kF4);
}

void HeroPilot::rideLift(const Player& p, const Goal& g)
{
    if (p.InAir == 0 && p.Z == g.floor && std::abs(p.X - g.toX) <= 12) {
        releaseAll();
        next("ridden");
        return;
    }
    Elevator* lift = nullptr;
    for (Effectactor* a = EffectList.head; a && !lift; a = a->next)
        if (auto* e = dynamic_cast<Elevator*>(a); e && e->X == g.code)
            lift = e;
    // Held up on the way on (a partner in the way) and left behind as it moved off: its side is
    // a wall now (a walk into it slides the hero along it off the floor's edge) or its top a deep
    // drop. Back to the spot beside it, for its next trip.
    constexpr int kLeftBehind = 32;  // how far from the hero's feet the top of a lift it is not on has gone
    if (boarding_ && lift && p.InAir == 0 && std::abs(p.Z - g.floor) > kStep &&
        std::abs(lift->height - p.Z) > kLeftBehind && !lift->IsIn(p.X - 8, p.Y) && !lift->IsIn(p.X, p.Y) &&
        !lift->IsIn(p.X + 8, p.Y))
        boarding_ = false;
    if (!boarding_) {
        if (roundToTheLift(p, g.x, g.y) || steer(p, g.x, g.y, g.near))
            return;
        // Beside the lift: on as it comes down to meet the hero's floor.
        if (lift && lift->step < 0 && lift->height - lift->heightA <= 12)
            boarding_ = true;
        return;
    }
    hold(keys_.up, false);
    hold(keys_.down, false);
    hold(keys_.right, g.toX > p.X);
    hold(keys_.left, g.toX < p.X);
}

bool HeroPilot::roundToTheLift(const Player& p, int x, int y)
{
    if (!climb_.empty() && (climbX_ != x || climbY_ != y))
        climb_.clear();
    if (climb_.empty() && still_ > 0 && still_ % kGiveUpFrames == 0 && footing(x, y) > p.FloorHeight + kStep)
        climbTo(x, y);
    const int cols = X_ZTile, rows = Y_ZTile;
    const int c = p.X / 8, r = p.Y / 8;
    if (climb_.empty() || c < 0 || r < 0 || c >= cols || r >= rows || climb_[static_cast<size_t>(c + r * cols)] >= 0)
        return goRound(p);
    // In the air (a jump at the wall it is held by) the way round waits till it stands.
    if (p.InAir != 0)
        return false;
    // No walk leads on from here: off the wall's top (however deep the drop, the ground below
    // has a way) towards the cell nearby, not above it, from which the walk is shortest.
    constexpr int kReach = 3;
    int best = -1;
    for (int dr = -kReach; dr <= kReach; ++dr)
        for (int dc = -kReach; dc <= kReach; ++dc) {
            if (c + dc < 0 || c + dc >= cols || r + dr < 0 || r + dr >= rows)
                continue;
            const int cell = c + dc + (r + dr) * cols;
            const int steps = climb_[static_cast<size_t>(cell)];
            if (steps >= 0 && footing((c + dc) * 8 + 4, (r + dr) * 8 + 4) <= p.FloorHeight + kStep &&
                (best < 0 || steps < climb_[static_cast<size_t>(best)]))
                best = cell;
        }
    if (best < 0) {
        climb_.clear();
        return false;
    }
    steer(p, best % cols * 8 + 4, best / cols * 8 + 4, 2);
    return true;
}

int HeroPilot::strikeSide(const Player& p, const Realactor& e) const
{
    // On a slope a blow struck from the upper side passes over a small foe's head: the hero goes
    // round to the lower side, unless that lies off the foe's floor.
    const int side = p.X < e.X ? -1 : 1;
    const int here = getZHeight(e.X + side * 22, e.Y), there = getZHeight(e.X - side * 22, e.Y);
    const bool over = here > e.FloorHeight + kAbove;
    const bool under = there <= e.FloorHeight + kAbove && there + kDrop >= e.FloorHeight && !beyondEdge(e.X - side * 22);
    if (over && under)
        return -side;
    // A lone hero in fair stage 2 does not fight with a pit at its back: a blow from the foe
    // throws it some 90 pixels back, and on the upper hall's narrow floor the foes that came at it
    // from the east threw it off the west edge into the pit, life after life, or down into the
    // gauntlet, from where no walk leads back. It goes round to the foe's other side where the
    // floor holds there and behind. (Deeper than a ramp falls over the same way.)
    if (aloneFairIn(kStageTwo)) {
        constexpr int kDeepDrop = 100;
        const auto pitBehind = [&](int s) {
            for (const int back : {32, 64, 96})
                if (footing(e.X + s * back, e.Y) + kDeepDrop < e.FloorHeight)
                    return true;
            return false;
        };
        if (pitBehind(side) && !pitBehind(-side) && std::abs(there - e.FloorHeight) <= kStep &&
            !beyondEdge(e.X - side * 22))
            return -side;
    }
    return side;
}

}  // namespace autoplayer
