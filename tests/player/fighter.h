// A hero's player for tests: once a frame it looks at what a player sees on the screen (where the
// hero and its foe stand, which way the hero faces, what lies on the floor, whether the hero
// blinks) and answers only with key presses and releases of the hero's bound preset, typed on the
// virtual keyboard. It writes nothing of the game.
//
//   playtest::Fighter f(1);                 // hero 1, on the P1 keys
//   f.shielded = true;                      // types the invincibility word whenever it wears off
//   for (...) { f.play(foeOf()); tick(); }  // the foe: what the test names, nearest first
//   f.letGo();
#pragma once

#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "bosses/boss_stage.h"
#include "engine/actors/process_lists.h"
#include "engine/input/keyboard.h"
#include "engine/maps/tile_map.h"
#include "engine/maps/zmap.h"
#include "engine/video/screen.h"
#include "frontend/flow/stage_services.h"
#include "heroes/items/item_select_screen.h"
#include "heroes/player.h"
#include "objects/items/gems.h"
#include "objects/items/item_base.h"
#include "platform/machine.h"
#include "platform/pc.h"
#include "world/stage_state.h"

namespace playtest {

// One hero's buttons, read from the preset the key selection bound.
struct HeroKeys {
    uint8_t up, down, left, right, attack, jump, item;
};
inline HeroKeys boundKeys(int hero)
{
    return hero == 1 ? HeroKeys{P1UpKey, P1DownKey, P1LeftKey, P1RightKey, P1AttackKey, P1JumpKey, P1ItemKey}
                     : HeroKeys{P2UpKey, P2DownKey, P2LeftKey, P2RightKey, P2AttackKey, P2JumpKey, P2ItemKey};
}

// Item codes of the inventory: the hand items, and the timed items a quick key puts on.
constexpr char kBombItem = 32, kMineItem = 33, kPowerGloveItem = 34, kSpeedGloveItem = 35, kRocketPunchItem = 36,
               kRollerSkatesItem = 37;

// Frames a turn of the item bar's ring or the bar's rise takes before it heeds the next press.
constexpr int kItemBarFrames = 14;

// Whether the timed item `code` is on now (false for any other code).
inline bool timedItemRunning(const Player& h, char code)
{
    switch (code) {
    case kPowerGloveItem: return h.PowerGloveTime != 0;
    case kSpeedGloveItem: return h.SpeedGloveTime != 0;
    case kRocketPunchItem: return h.RocketPunchTime != 0;
    case kRollerSkatesItem: return h.RollerSkateTime != 0;
    default: return false;
    }
}

// Whether only one hero is in play (the other never joined, or is out of the game).
inline bool oneHeroInPlay() { return !(CPUIsLive && FANIsLive); }

// How high a hero's highest jump rises (83, with the shoes): ground further below its feet than
// that is a hollow it never climbs back out of.
constexpr int kHighestJump = 83;
// Whether the ground at (x, y) is such a hollow below `floor`; only on the map, whose edge gives
// no ground's height beyond it.
inline bool inAHollow(int x, int y, int floor)
{
    return x >= 0 && x < _MapXSize * 16 && getZHeight(x, y) + kHighestJump < floor;
}
// Whether the hero's walk to (x, y) goes over a hollow on the way or ends in one: a walk goes
// both ways at once, each at the hero's own speed, until it is level with the spot on one.
inline bool hollowBetween(const Player& h, int x, int y)
{
    const int toX = x * 256, toY = y * 256, speedX = std::max(1, h.WalkSpeedX), speedY = std::max(1, h.WalkSpeedY);
    for (int fx = h.X * 256, fy = h.Y * 256; fx != toX || fy != toY;) {
        fx += std::clamp(toX - fx, -speedX, speedX);
        fy += std::clamp(toY - fy, -speedY, speedY);
        if (inAHollow(fx / 256, fy / 256, h.FloorHeight))
            return true;
    }
    return false;
}

// A hero charging its blow, and how long it charges before a release strikes (one sooner strikes
// nothing and costs nothing).
constexpr char kHeroCharging = 9;
constexpr int kChargeStrikes = 30;

// A blow's fist lands a little in front of the hero's middle, and on a body that stands over it:
// a partner in play on the hero's row from just behind it to a jab's reach ahead is struck.
inline bool partnerByTheFist(const Player& p)
{
    constexpr int kBehind = 8, kAhead = 48;
    const Player* other = p.partnerHero();
    if (!other || *other->constants().isLive != 1)
        return false;
    const int ahead = (other->X - p.X) * (p.Flip == 0 ? 1 : -1);
    return std::abs(other->Y - p.Y) < p.HalfDepth + other->HalfDepth && ahead > -(other->HalfWidth + kBehind) &&
           ahead < kAhead + other->HalfWidth;
}

// A gem's states: falling, bouncing and settling into its hover (not to be taken yet), lying, and
// shaking before it fades; and the worth of a shower's own gem, the one that rains many more.
constexpr char kGemFalling = 15, kGemBouncing = 17, kGemSettling = 18, kGemLying = 11, kGemShaking = 6;
constexpr int kShowerGemValue = 5;
inline bool gemLanding(const Gem& g)
{
    return g.CurState == kGemFalling || g.CurState == kGemBouncing || g.CurState == kGemSettling;
}
inline bool gemLying(const Gem& g) { return g.CurState == kGemLying || g.CurState == kGemShaking; }
// Lying, or coming down to lie: still to be had.
inline bool gemToBeHad(const Gem& g) { return gemLanding(g) || gemLying(g); }

// The least energy a hero calls the thunder with.
constexpr int kThunderEnergy = 16;

// What the fighter goes for: a point on the floor (feet x, depth y) at height z, and what a player
// reads of its moves (by default a foe open to blows at any time).
struct Foe {
    int x = 0, y = 0, z = 0;
    const Realactor* actor = nullptr;  // the enemy it is, if it is one
    // It can be struck now without walking into its blow.
    bool open = true;
    // A blow about to reach every hero on the ground: the hero jumps to be in the air when it lands.
    bool quake = false;
    // While it is not open the hero keeps at least this far from it across, or this far off its
    // depth row (0: no need).
    int clearX = 0, clearY = 0;
    // The side of its row the hero keeps to while it keeps off it (-1 north, 1 south; 0 the side
    // it is on): the side with room, where the other ends at a wall or the map's edge.
    int clearSideY = 0;
    // Even while it is open the hero strikes from no nearer than this across (a foe that answers a
    // hero at its side with a blow).
    int nearX = 0;
    // A foe too narrow for the hero's usual reach is struck from this far across (0: the usual).
    int strikeFrom = 0;
    // The thunder is worth its energy now: a blow is coming that the hero cannot walk out of in
    // time (no blow gets through its flash), or the foe stands in its reach and it strikes hard.
    bool thunderNow = false;
    // It is about to come down where the hero stands: the hero runs out from under it, and jumps
    // from the run when `quake` says the ground shakes.
    bool flee = false;
    // The side of it the hero strikes from (-1 west, 1 east; 0 the side it is on): two heroes
    // take it from both sides, where one of them is behind it.
    int side = 0;
    // An open foe on the hero's row further than this across is run at, to be there while it is
    // open (0: walked to).
    int rushFrom = 0;
    // A rush that leaves the hero walking starts over (one begun in the middle of a walk does).
    bool runAgain = false;
    // A small danger drifting over the floor that hurts by touch (0 clear: none): the hero keeps
    // this far off its point across or in depth before anything else, on foot, unless `quake`
    // says it is too late for that. With no depth clearance it reaches over every row (a beam
    // from above): the hero keeps off it across.
    int hazardX = 0, hazardY = 0, hazardClearX = 0, hazardClearY = 0;
    // The side a `quake` jump is steered to (-1 west, 1 east; 0 straight up): over a danger on
    // the floor or away from it, to come down clear of it.
    int leapSide = 0;
    // A foe that answers blows with a bite is taken hold of: the hero walks into it.
    bool grab = false;
    // One in the hero's hold is thrown now rather than kneed (the hero has to be elsewhere soon).
    bool throwNow = false;
    // The thunder, where the fighter calls it, is worth its energy against this foe now.
    bool thunderWorth = true;
    // Armour that shrugs off light blows: the hero holds attack where it stands to strike, and
    // lets the charged blow go once it has charged this many ticks and the foe is open in reach
    // (0: light blows).
    int chargeFor = 0;
    // The charged blow is let go only from its spot (`nearX` + 3 across, on `y`'s row), walked to
    // to the pixel: the jab that begins the charge falls short there, and the blow's own step
    // forward makes up the last of the way.
    bool exactSpot = false;
    // A charge under way is held even with the foe open in reach (the blow would land on the
    // partner too).
    bool keepCharge = false;
    // Gems lying a few steps off are taken while it deals no blow.
    bool gemsBetweenBlows = false;
    // While it is not open the hero walks to this row (above 0) and across to `viaX` (above 0),
    // on its way round the foe or to where the foe's next move leaves it room.
    int viaX = 0, viaY = 0;
    // A timed item (its code) worth having on now: put on by its quick key while the hero stands
    // or walks, when it has run out and the hero holds another (0: none).
    char timedItem = 0;
    // The bomb or the mine (its code) to have in hand: taken through the item bar while the foe
    // is open, when the hero holds some and has another in hand (0: none).
    char handItem = 0;
    // The side (-1 west, 1 east) the hand item is thrown (or laid) to now, the hero turned that
    // way first: jump and attack pressed together by a hero on its feet (0: not now).
    int throwSide = 0;
    // The hero only takes its place by the foe and strikes no blow there (it throws from it).
    bool holdBlows = false;
    // How high above the hero's feet it is still worth a jump kick, where the hero's own jump
    // rises lower than the fighter's usual (0: the fighter's `reachUp`).
    int kickUpTo = 0;
    // The kick waits in the jump until the foe is within a blow's height above the hero (one
    // that swoops at a hero jumping near it comes down into the kick).
    bool kickWhenNear = false;
};
template <class A>
Foe foeAt(const A& a)
{
    if constexpr (std::is_base_of_v<Realactor, A>)
        return {a.X, a.Y, a.Z, &a};
    else if constexpr (requires { a.Z; })
        return {a.X, a.Y, a.Z};
    else if constexpr (requires { a.Depth; })
        // Scenery is struck from its front, over its depth, at the height it stands on.
        return {a.X, a.Y + a.Depth / 2, a.FloorHeight};
    else
        return {a.X, a.Y, 0};
}

// The actor of `list` nearest to the hero that `wanted` accepts, as a foe.
template <class List, class Wanted>
std::optional<Foe> nearestFoe(const List& list, const Player& hero, Wanted wanted)
{
    std::optional<Foe> best;
    int bestDistance = 0;
    for (auto* a = list.head; a != nullptr; a = a->next) {
        if (!wanted(*a))
            continue;
        const int d = std::abs(a->X - hero.X) + 2 * std::abs(a->Y - hero.Y);
        if (!best || d < bestDistance) {
            best = foeAt(*a);
            bestDistance = d;
        }
    }
    return best;
}

// A key's make or break code through the keyboard controller; the look at its status lets the
// interrupt come before the next frame.
inline void typeKey(uint8_t scan, bool down)
{
    pc::keyboard_push(down ? scan : static_cast<uint8_t>(scan | 0x80));
    pc_inb(0x64);
}

class Fighter {
public:
    explicit Fighter(int hero) : hero_(hero) {}
    ~Fighter() { letGo(); }
    Fighter(const Fighter&) = delete;
    Fighter& operator=(const Fighter&) = delete;

    // Types the invincibility word (F12, the letters, F12) whenever the hero stops blinking.
    bool shielded = false;
    // Types the energy word whenever the hero runs hot (or, with the thunder, low).
    bool cooled = false;
    // How far in front of its foe the hero stands to strike.
    int reach = 26;
    // How high above the hero's feet a foe is still worth a jump kick.
    int reachUp = 80;
    // Strikes with the thunder where it reaches, paid for with energy.
    bool thunder = false;
    // Where the hero walks when nothing is there to fight or pick up.
    std::optional<Foe> way;
    // Where its key changes go when a clock types them (as the game's test player's does, which
    // logs them); straight to the keyboard controller otherwise.
    std::function<void(uint8_t key, bool down)> typer;

    // The keys of one frame: fights `foe` when there is one, else picks up what lies about, else
    // stands; Enter turns talk pages every other frame either way.
    void play(std::optional<Foe> foe)
    {
        ++frame_;
        Player* h = hero();
        if (h == nullptr) {
            letGo();
            return;
        }
        if (typing())
            return;
        // Where the pause takes no letters the word does nothing: a while before trying again.
        if (shielded && h->BlinkTime < 30 && PAUSEDFlag == 0 && frame_ >= shieldAgainAt_) {
            shieldAgainAt_ = frame_ + 300;
            ++shields_;
            typeWord({0x1F, 0x23, 0x17, 0x12, 0x26, 0x20, 0x1F});  // S H I E L D S
            typing();
            return;
        }
        // The energy word also cools the hero down, so it fights on without tiring (and it pays
        // for the thunder).
        if (cooled && (h->Heat > 60 || (thunder && h->Energy < 20)) && PAUSEDFlag == 0 && frame_ >= coolAgainAt_) {
            coolAgainAt_ = frame_ + 300;
            ++cools_;
            typeWord({0x2F, 0x18, 0x26, 0x14, 0x1F});  // V O L T S
            typing();
            return;
        }
        if (PAUSEDFlag != 0) {
            letGo();
            return;
        }
        hold(kEnter, frame_ % 2 == 0);
        viewsWestEnd_ = viewsWestEnd_ || (LeftEndViewX > 0 && ViewX == LeftEndViewX);
        const bool between = foe && betweenBlows(*h, *foe);
        if (between && gatherShower(*h))
            ;
        else if (const Gem* gem = between ? gemNearby(*h) : nullptr)
            takeGem(*h, *gem);
        else if (foe)
            fight(*h, *foe);
        else if (gatherShower(*h))
            ;
        else if (std::optional<Foe> item = lyingItem(*h))
            fetch(*h, *item);
        else if (way) {
            hold(boundKeys(hero_).attack, false);
            walkTo(*h, way->x, way->y, 2);
        } else
            stand();
    }

    // Every key up.
    void letGo()
    {
        for (int k = 0; k < 256; ++k)
            hold(static_cast<uint8_t>(k), false);
    }

    // Gathers the gems of a shower seen raining, as between blows, while `go` says the hero may
    // (no foe at its elbow): the watch for the shower's own gem goes on either way. False, with
    // every key let go, in a frame it takes none.
    bool gather(bool go)
    {
        ++frame_;
        Player* h = hero();
        if (h != nullptr && showerOn() && go && takeFromShower(*h))
            return true;
        letGo();
        return false;
    }

    // Whether a shower seen raining still has gems coming or lying.
    bool showering() const { return showered_; }

    // The shower's own gem while it is still to be picked up: its pick-up begins the rain.
    const Gem* showerGem() const
    {
        for (const Gem* g : gems())
            if (g->Value == kShowerGemValue && gemToBeHad(*g))
                return g;
        return nullptr;
    }

    int shields() const { return shields_; }
    int cools() const { return cools_; }
    // Whether it holds `key` down now.
    bool holds(uint8_t key) const { return down_[key]; }

private:
    static constexpr uint8_t kEnter = 0x1C, kF12 = 0x58;
    static constexpr char kHolding = 41, kRun = 18, kWalk = 2;
    // A thing is picked up from this far beside it, walked to within the slack; and a hero on
    // its feet keeps this far inside the view's west edge.
    static constexpr int kFetchFrom = 8, kFetchSlack = 4, kInsideView = 30;

    Player* hero() const
    {
        const char live = hero_ == 1 ? CPUIsLive : FANIsLive;
        return live ? heroByIndex(hero_) : nullptr;
    }

    void hold(uint8_t key, bool down)
    {
        if (key == 0 || down_[key] == down)
            return;
        down_[key] = down;
        if (typer)
            typer(key, down);
        else
            typeKey(key, down);
    }

    // A word typed in the pause, one key change a frame, after letting every button go.
    void typeWord(std::initializer_list<uint8_t> letters)
    {
        letGo();
        const auto tap = [this](uint8_t key) {
            script_.push_back({key, true});
            script_.push_back({key, false});
        };
        tap(kF12);
        for (uint8_t letter : letters)
            tap(letter);
        tap(kF12);
    }
    bool typing()
    {
        if (script_.empty())
            return false;
        auto [key, down] = script_.front();
        script_.pop_front();
        hold(key, down);
        return true;
    }

    void stand()
    {
        const HeroKeys k = boundKeys(hero_);
        for (uint8_t key : {k.up, k.down, k.left, k.right, k.attack, k.jump})
            hold(key, false);
    }

    // Toward (x, y): depth first when far off it, both at once otherwise. Returns true when there.
    bool walkTo(const Player& h, int x, int y, int slackX, bool mayHop = true, int slackY = 2)
    {
        const HeroKeys k = boundKeys(hero_);
        const int dx = x - h.X, dy = y - h.Y;
        const bool rowed = std::abs(dy) <= slackY;
        const bool across = std::abs(dx) > slackX;
        // A hero held up (by a step, a lip or the screen's edge) jumps and sidesteps in depth.
        const bool moving = !rowed || across;
        stuck_ = moving && h.X == lastX_ && h.Y == lastY_ ? stuck_ + 1 : 0;
        lastX_ = h.X;
        lastY_ = h.Y;
        const bool sidestep = stuck_ > 12;
        hold(k.up, sidestep ? stuck_ / 24 % 2 == 1 : dy < -slackY);
        hold(k.down, sidestep ? stuck_ / 24 % 2 == 0 : dy > slackY);
        hold(k.left, across && dx < 0);
        hold(k.right, across && dx > 0);
        const bool hop = mayHop && sidestep && stuck_ % 16 < 2;
        if (hop)
            hold(k.attack, false);  // both down at once call the thunder
        hold(k.jump, hop);
        return rowed && !across;
    }

    // Out of the way of a blow the foe is about to deal: off its row or out of its reach, and in
    // the air when a blow shakes the ground. False when the foe is open and nothing comes.
    bool evade(const Player& h, const Foe& foe)
    {
        const HeroKeys k = boundKeys(hero_);
        // The thunder costs 5 and leaves a hero short of 6 worn out: only with energy to spare.
        if (foe.thunderNow && h.Energy >= kThunderEnergy && h.InAir == 0 && hop_ == 0 && h.CurState >= 1 && h.CurState <= 3) {
            thunder_ = 1;
            sheltering_ = true;
            hold(k.attack, false);
            hold(k.jump, false);
            return true;
        }
        if (flee_ > 0 || (foe.flee && h.InAir == 0 && h.CurState >= 1 && h.CurState <= 3)) {
            run(h, foe);
            return true;
        }
        if (hop_ == 0 && h.InAir == 0 && !foe.quake && foe.hazardClearX > 0 &&
            std::abs(h.X - foe.hazardX) < foe.hazardClearX &&
            (foe.hazardClearY == 0 || std::abs(h.Y - foe.hazardY) < foe.hazardClearY)) {
            stepOff(h, foe);
            return true;
        }
        const bool hopping = hop_ > 0 || (foe.quake && h.InAir == 0);
        if (foe.open && !hopping)
            return false;
        hold(k.attack, false);
        // A walk that ends in the frame the jump is pressed drops the press: the hero stands for
        // its take-off and steers once in the air.
        const bool takingOff = hopping && hop_ < 3 && h.InAir == 0;
        if (hop_ == 0)
            leapSide_ = foe.leapSide;
        if (hopping && leapSide_ != 0 && !takingOff) {
            for (uint8_t key : {k.up, k.down})
                hold(key, false);
            hold(k.left, leapSide_ < 0);
            hold(k.right, leapSide_ > 0);
        } else if (!foe.open && !takingOff) {
            // The side with room: away from the foe, unless that runs into the view's edge or the
            // hero got stuck going there.
            int sideX = h.X >= foe.x ? 1 : -1;
            if (foe.x + sideX * foe.clearX < ViewX + 24 || foe.x + sideX * foe.clearX > ViewX + 296)
                sideX = -sideX;
            const int sideY = foe.clearSideY != 0 ? foe.clearSideY
                                                  : (h.Y >= foe.y ? 1 : -1) * (stuck_ > 12 && stuck_ / 24 % 2 == 1 ? -1 : 1);
            int tx = h.X, ty = h.Y;
            if (foe.clearY > 0 && std::abs(h.Y - foe.y) < foe.clearY)
                ty = foe.y + sideY * (foe.clearY + 4);
            if (foe.clearX > 0 && std::abs(h.X - foe.x) < foe.clearX)
                tx = foe.x + sideX * (foe.clearX + 4);
            if (foe.viaY > 0) {
                ty = foe.viaY;
                tx = foe.viaX > 0 ? foe.viaX : tx;
            }
            // A hero held in its own charged blow from its spot is not held up by a wall: free,
            // it walks out at once the way it means to, where a sidestep would take it into the
            // answer.
            if (foe.exactSpot && h.InAir == 0 && (h.CurState < 1 || h.CurState > 3))
                stuck_ = 0;
            // No hop on the way: a jump is kept for the moment the ground shakes.
            walkTo(h, tx, ty, 2, false);
        } else {
            for (uint8_t key : {k.up, k.down, k.left, k.right})
                hold(key, false);
        }
        if (hopping) {
            // Attack let go a frame before the jump: both down at once call the thunder.
            ++hop_;
            hold(k.jump, hop_ == 2 || hop_ == 3);
            if ((hop_ > 5 && h.InAir == 0) || hop_ > 60)
                hop_ = 0;
        }
        return true;
    }

    // Off the hazard's row, and away from it across where the view leaves room.
    void stepOff(const Player& h, const Foe& foe)
    {
        const HeroKeys k = boundKeys(hero_);
        hold(k.attack, false);
        hold(k.jump, false);
        int sideX = h.X >= foe.hazardX ? 1 : -1;
        if (foe.hazardClearY == 0) {
            if (foe.hazardX + sideX * foe.hazardClearX < ViewX + 24 || foe.hazardX + sideX * foe.hazardClearX > ViewX + 296)
                sideX = -sideX;
            walkTo(h, foe.hazardX + sideX * (foe.hazardClearX + 4), h.Y, 2, false);
            return;
        }
        const int sideY = (h.Y >= foe.hazardY ? 1 : -1) * (stuck_ > 12 && stuck_ / 24 % 2 == 1 ? -1 : 1);
        if (h.X + sideX * 16 < ViewX + 24 || h.X + sideX * 16 > ViewX + 296)
            sideX = 0;
        walkTo(h, h.X + sideX * 16, foe.hazardY + sideY * (foe.hazardClearY + 4), 2, false);
    }

    // A run across, away from the foe (or from the view's edge it would run into): a run starts
    // at a press soon after a short step that way, and a step counts only after a stand (a walk
    // goes on counting the stand's ticks and forgets its way after ten): a tap, a step, and held.
    // A jump from the run when the ground is about to shake.
    void run(const Player& h, const Foe& foe)
    {
        const HeroKeys k = boundKeys(hero_);
        if (flee_ == 0) {
            fleeSide_ = std::abs(foe.x - h.X) < 8 ? (h.X < ViewX + 160 ? 1 : -1) : (h.X < foe.x ? -1 : 1);
            if ((fleeSide_ < 0 && h.X < ViewX + 90) || (fleeSide_ > 0 && h.X > ViewX + 230))
                fleeSide_ = -fleeSide_;
            // A hero that walks into a foe on its row catches it and stands there holding it, where
            // the boss comes down: boss 1's change leaves two heroes side by side and puts its new
            // minions beside them just as it leaps, and both ran into one. They run the other way
            // where that way is clear, and not under a boss already coming down within a few
            // steps. (A lone hero, which takes boss 1 from behind, keeps its way: turned, it lost
            // more to the boss than the hold cost it.)
            const int back = -fleeSide_;
            if (!oneHeroInPlay() && foeInTheWay(h, foe, fleeSide_) && !foeInTheWay(h, foe, back) &&
                ((foe.x - h.X) * back <= 0 || std::abs(foe.x - h.X) > kInTheWay))
                fleeSide_ = back;
        }
        ++flee_;
        for (uint8_t key : {k.up, k.down, k.attack})
            hold(key, false);
        const bool press = flee_ <= 2 || (flee_ >= 5 && flee_ <= 7) || flee_ >= 10;
        hold(fleeSide_ < 0 ? k.left : k.right, press);
        hold(fleeSide_ < 0 ? k.right : k.left, false);
        hold(k.jump, foe.quake && h.CurState == kRun);
        if (flee_ > 24 && !foe.flee && h.InAir == 0) {
            flee_ = 0;
            hold(k.left, false);
            hold(k.right, false);
            hold(k.jump, false);
        }
    }

    // How far ahead a foe stands in the way of a run.
    static constexpr int kInTheWay = 48;
    // Whether a foe other than `foe` stands on the hero's row and floor a few steps off on `side`.
    static bool foeInTheWay(const Player& h, const Foe& foe, int side)
    {
        constexpr int kRow = 8;
        for (const Realactor* e = EnemyList.head; e; e = e->next)
            if (e != foe.actor && e->HP > 0 && std::abs(e->Y - h.Y) <= kRow &&
                std::abs(e->FloorHeight - h.FloorHeight) <= 6 && (e->X - h.X) * side > 0 &&
                std::abs(e->X - h.X) <= kInTheWay)
                return true;
        return false;
    }

    void fight(const Player& h, const Foe& foe)
    {
        const HeroKeys k = boundKeys(hero_);
        if (sheltering_) {
            callThunder();
            sheltering_ = thunder_ > 0;
            return;
        }
        if (jump_ == 0 && thunder_ == 0 && h.CurState != kHolding && useItems(h, foe))
            return;
        if (jump_ == 0 && thunder_ == 0 && h.CurState != kHolding && evade(h, foe))
            return;
        if (foe.chargeFor > 0 && thunder_ == 0 && jump_ == 0 && chargedBlow(h, foe))
            return;
        // A foe that stands still out of reach may be waiting for the hero to move: a step aside.
        still_ = foe.x == foeX_ && foe.y == foeY_ ? still_ + 1 : 0;
        foeX_ = foe.x;
        foeY_ = foe.y;
        if (still_ > 90 && still_ % 120 > 90) {
            hold(k.attack, false);
            walkTo(h, h.X, h.Y + (still_ / 120 % 2 == 0 ? 12 : -12), 2);
            return;
        }
        // The hero stands on the side it already is (or the foe's `side`), `reach` in front of the
        // foe, or further where it must keep `nearX` off.
        const int side = foe.side != 0 ? foe.side : h.X <= foe.x ? -1 : 1;
        const int strikeFrom = foe.strikeFrom != 0 ? foe.strikeFrom : reach;
        const int standOff = foe.grab ? 8 : std::max(strikeFrom, foe.nearX + 3);
        const int standX = foe.x + side * standOff;
        const bool close = foe.grab ? std::abs(foe.x - h.X) <= 10
                                    : std::abs(foe.x - h.X) <= std::max(strikeFrom + 4, standOff + 3) && std::abs(foe.x - h.X) >= foe.nearX;
        // A foe that the hero, held where it stands (by a wall, the arena's edge), gets no nearer
        // to for a while is left a while: the hero walks back from it, which brings a foe that
        // follows the heroes out after it.
        if (backOff_ > 0) {
            --backOff_;
            hold(k.attack, false);
            walkTo(h, foe.x + side * 4 * reach, h.Y, 2);
            return;
        }
        const int dx = std::abs(foe.x - h.X);
        if (close || dx < nearest_ - 2 || h.X != heldX_) {
            nearest_ = dx;
            noNearer_ = 0;
            heldX_ = h.X;
        } else if (++noNearer_ > 150) {
            backOff_ = 60;
            noNearer_ = 0;
            nearest_ = 1 << 20;
        }
        if (rush(h, foe, standX))
            return;
        // A held foe stands further off than a grab's reach and the hero does not move while it
        // holds: no stuck hop, whose jump lets a biting foe go in front of the hero.
        const bool there = walkTo(h, close ? h.X : standX, foe.y, 2, !(foe.grab && h.CurState == kHolding));
        const bool facing = std::abs(foe.x - h.X) < 8 || (h.Flip == 1) == (foe.x < h.X);
        if (foe.holdBlows) {
            hold(k.attack, false);
            return;
        }
        // A foe held in the hero's grip takes knee strikes and the throw.
        if (h.CurState == kHolding) {
            // Thrown at once: attack pressed with the way the hero faces held.
            const uint8_t ahead = h.Flip == 1 ? k.left : k.right;
            hold(k.left, foe.throwNow && ahead == k.left);
            hold(k.right, foe.throwNow && ahead == k.right);
            hold(k.up, false);
            hold(k.down, false);
            // Another foe about to strike (a boss beside the hero's catch): the held one is let go
            // at once, and the hero gets clear, rather than knee it three times where the blow lands.
            const bool threat = foe.actor != nullptr && foe.actor != h.Partner &&
                                (!foe.open || foe.flee || foe.quake || foe.thunderNow);
            hold(k.attack, !threat && frame_ % 2 == 0);
            hold(k.jump, threat && frame_ % 2 == 0);
            return;
        }
        // Taken hold of: walked into on its row, out and in again when the walk ends short of a hold.
        if (foe.grab) {
            hold(k.attack, false);
            const int dx = std::abs(foe.x - h.X);
            regrab_ = dx <= 6 ? true : dx >= 24 ? false : regrab_;
            walkTo(h, foe.x + side * (regrab_ ? 28 : 2), foe.y, 2);
            return;
        }
        if (there && !facing) {
            // A tap toward the foe turns the hero round.
            hold(foe.x < h.X ? k.left : k.right, frame_ % 4 < 2);
            hold(k.attack, false);
            return;
        }
        const bool inRow = std::abs(foe.y - h.Y) <= 6;
        const int above = foe.z - h.Z;
        // The thunder: jump and attack pressed together by a hero on its feet near the foe.
        if (thunder_ > 0 || (thunder && foe.thunderWorth && inRow && std::abs(foe.x - h.X) <= reach + 14 && std::abs(above) < 50 &&
                             h.Energy >= 12 && h.InAir == 0 && jump_ == 0)) {
            ++thunder_;
            hold(k.attack, thunder_ == 2 || thunder_ == 3);
            hold(k.jump, thunder_ == 2 || thunder_ == 3);
            if (thunder_ > 40)
                thunder_ = 0;
            return;
        }
        // A hero nearly worn out gets its breath back rather than tire in the middle of a fight.
        const bool rested = h.Heat <= 64;
        // A foe above the hero's head is met with a jump kick at the top of the jump.
        if (jump_ > 0 || (above > 24 && above < (foe.kickUpTo > 0 ? foe.kickUpTo : reachUp) && rested && inRow && close && facing && h.InAir == 0)) {
            jumpKick(h, foe);
            return;
        }
        if (inRow && close && facing && above <= 24 && rested && foe.chargeFor == 0) {
            // Where the thunder is not worth its energy, not while the walk's hop out of a
            // hold-up presses jump: both down call it.
            hold(k.attack, frame_ % 2 == 0 && (foe.thunderWorth || !down_[k.jump]));
            return;
        }
        hold(k.attack, false);
    }

    // A tap: the key down for this frame and up the next.
    void tap(uint8_t key)
    {
        hold(key, true);
        tapped_ = key;
    }

    // The items the foe asks for: a timed one put on by its quick key; the bomb or the mine taken
    // in hand through the bar (opened, turned with jump to the entry, used with attack; the hero
    // stands while it is open and its use plays out); the hand item thrown. True while that takes
    // this frame's keys.
    bool useItems(const Player& h, const Foe& foe)
    {
        const HeroKeys k = boundKeys(hero_);
        ItemSelectScreen* bar = h.ItemScreen;
        if (bar == nullptr)
            return false;
        if (tapped_ != 0) {
            hold(tapped_, false);
            tapped_ = 0;
            return *h.constants().itemFlag != 0 || throw_ > 0;
        }
        const char ring = *h.constants().itemFlag;
        if (ring != 0) {
            for (uint8_t key : {k.up, k.down, k.left, k.right})
                hold(key, false);
            if (barWait_ > 0 || barUsed_) {
                --barWait_;
                return true;
            }
            barWait_ = kItemBarFrames;
            const bool there = ring == 1 && bar->CurItem && bar->CurItem->Code == foe.handItem;
            if (ring != 1 || foe.handItem == 0)
                tap(k.item);
            else if (there) {
                tap(k.attack);
                barUsed_ = true;
            } else
                tap(k.jump);
            return true;
        }
        barUsed_ = false;
        barWait_ = 0;
        const bool free = h.InAir == 0 && h.CurState >= 1 && h.CurState <= 3;
        // The hand item thrown: both up a frame, then both down together.
        const bool armed = h.HandItem == kBombItem || h.HandItem == kMineItem;
        if (throw_ == 0 && foe.throwSide != 0 && free && armed && (h.Flip == 1) != (foe.throwSide < 0)) {
            // A tap the other way turns the hero round.
            hold(k.attack, false);
            hold(k.jump, false);
            tap(foe.throwSide < 0 ? k.left : k.right);
            return true;
        }
        if (throw_ > 0 || (foe.throwSide != 0 && free && armed)) {
            ++throw_;
            for (uint8_t key : {k.up, k.down, k.left, k.right})
                hold(key, false);
            hold(k.attack, throw_ == 2 || throw_ == 3);
            hold(k.jump, throw_ == 2 || throw_ == 3);
            if (throw_ > 3 && (free || throw_ > 60))
                throw_ = 0;
            return true;
        }
        const auto holds = [bar](char code) { return bar->getNumberItem(code) > 0; };
        if (foe.timedItem != 0 && free && holds(foe.timedItem) && frame_ >= itemAgainAt_ && !timedItemRunning(h, foe.timedItem)) {
            itemAgainAt_ = frame_ + 8;
            hold(k.attack, false);
            hold(k.jump, false);
            tap(quickItemKey(foe.timedItem, hero_ == 1 ? PlayerCPU::PlayPosition : PlayerFAN::PlayPosition));
            return true;
        }
        if (foe.handItem != 0 && h.HandItem != foe.handItem && free && holds(foe.handItem) && foe.open && !foe.quake &&
            !foe.flee && foe.hazardClearX == 0 && frame_ >= itemAgainAt_) {
            itemAgainAt_ = frame_ + 30;
            for (uint8_t key : {k.up, k.down, k.left, k.right, k.attack, k.jump})
                hold(key, false);
            tap(k.item);
            barWait_ = kItemBarFrames;
            return true;
        }
        return false;
    }

    // The charged blow: the hero walks to its spot `reach` in front of the foe, presses attack
    // and holds it through the jab into the charge (no direction pressed: one breaks the jab
    // off), and lets go when the foe is open in reach with the charge full. False when the hero
    // is not charging and the foe is not open.
    bool chargedBlow(const Player& h, const Foe& foe)
    {
        constexpr char kPowerAttack = 10, kJab = 100, kLastStep = 103;
        const HeroKeys k = boundKeys(hero_);
        if (h.CurState == kPowerAttack) {
            chargeHeld_ = false;
            stand();
            return true;
        }
        const int side = foe.side != 0 ? foe.side : h.X <= foe.x ? -1 : 1;
        const int standOff = std::max(reach, foe.nearX + 3), dx = std::abs(foe.x - h.X);
        const bool facing = (h.Flip == 1) == (foe.x < h.X);
        const bool inReach = (foe.exactSpot ? std::abs(dx - standOff) <= 1 && foe.y == h.Y
                                            : dx >= standOff - 8 && dx <= standOff + 5 && std::abs(foe.y - h.Y) <= 3) &&
                             std::abs(foe.z - h.Z) <= 24 && facing;
        const bool charging = h.CurState == kHeroCharging || (chargeHeld_ && h.CurState >= kJab && h.CurState <= kLastStep);
        if (!charging) {
            chargeHeld_ = false;
            if (!foe.open || h.InAir != 0 || h.CurState < 1 || h.CurState > 3)
                return false;
            if (!inReach) {
                hold(k.attack, false);
                hold(k.jump, false);
                if (walkTo(h, foe.x + side * standOff, foe.y, foe.exactSpot ? 1 : 2, false, foe.exactSpot ? 0 : 2) && !facing)
                    hold(foe.x < h.X ? k.left : k.right, frame_ % 4 < 2);
                return true;
            }
            // A press starts the jab: an attack key still down from before is let go first.
            if (down_[k.attack]) {
                hold(k.attack, false);
                return true;
            }
        }
        for (uint8_t key : {k.up, k.down, k.left, k.right, k.jump})
            hold(key, false);
        // A foe that slid out of reach as the charge began is followed again (a release before
        // 30 ticks strikes nothing and costs nothing); one that stays out of reach long after the
        // charge is full gets the blow anyway, and the hero takes its place again.
        const bool slid = h.CurState == kHeroCharging && !inReach &&
                          (h.ActCount < kChargeStrikes || (h.ActCount > foe.chargeFor + 90 && !foe.keepCharge));
        const bool letGo =
            slid || (h.CurState == kHeroCharging && foe.open && !foe.keepCharge && inReach && h.ActCount >= foe.chargeFor);
        chargeHeld_ = !letGo;
        hold(k.attack, chargeHeld_);
        return true;
    }

    // A run at an open foe far off along the hero's row, as run() starts one (a tap, a step, and
    // held), until it is near; false when there is none to run at.
    bool rush(const Player& h, const Foe& foe, int standX)
    {
        const HeroKeys k = boundKeys(hero_);
        const int dx = standX - h.X;
        const bool far = foe.open && foe.rushFrom > 0 && std::abs(dx) > (rush_ > 0 ? 12 : foe.rushFrom) &&
                         std::abs(foe.y - h.Y) <= 4 && h.InAir == 0;
        if (!far) {
            if (rush_ > 0) {
                rush_ = 0;
                hold(k.left, false);
                hold(k.right, false);
            }
            return false;
        }
        // A hero already walking that way when the rush began holds the key through the tap and
        // walks on: where the foe asks for it, the tap again, from a stand.
        if (foe.runAgain && rush_ > 12 && h.CurState == kWalk)
            rush_ = 0;
        ++rush_;
        for (uint8_t key : {k.up, k.down, k.attack, k.jump})
            hold(key, false);
        const bool press = rush_ <= 2 || (rush_ >= 5 && rush_ <= 7) || rush_ >= 10;
        hold(dx < 0 ? k.left : k.right, press);
        hold(dx < 0 ? k.right : k.left, false);
        return true;
    }

    // Jump and attack pressed together, a frame after both were up, standing, and the flash
    // waited out.
    void callThunder()
    {
        const HeroKeys k = boundKeys(hero_);
        ++thunder_;
        for (uint8_t key : {k.up, k.down, k.left, k.right})
            hold(key, false);
        hold(k.attack, thunder_ == 2 || thunder_ == 3);
        hold(k.jump, thunder_ == 2 || thunder_ == 3);
        if (thunder_ > 40)
            thunder_ = 0;
    }

    // The jump after a frame with attack up, the kick once the hero is as high as the foe or on
    // its way up: a kick started early in the rise reaches a foe hovering above the top.
    void jumpKick(const Player& h, const Foe& foe)
    {
        const HeroKeys k = boundKeys(hero_);
        // Attack is let go a frame before the jump: both down at once call the thunder instead.
        ++jump_;
        hold(k.jump, jump_ == 2 || jump_ == 3);
        const bool kick = jump_ > 5 && (foe.kickWhenNear ? foe.z - h.Z <= 24 : h.Z + 10 >= foe.z || jump_ >= 8) && !kicked_;
        hold(k.attack, kick);
        kicked_ = kicked_ || kick;
        if ((jump_ > 7 && h.InAir == 0) || jump_ > 60) {
            jump_ = 0;
            kicked_ = false;
            hold(k.attack, false);
        }
    }

    // A gem shower rains its gems round the spot where it was picked up. They lie some 700 ticks
    // all told, and each pick-up holds the hero 34 ticks, so the hero gets them all only by
    // wasting nothing: it goes for them in the order that takes the most of their worth before
    // they break (a depth step is slower than one across), waits where one falls for it to
    // settle, and presses attack the moment the gem the pick-up would take is in reach, walking
    // or standing. False when no shower's gem is left.
    bool gatherShower(const Player& h) { return showerOn() && takeFromShower(h); }
    // The step to the shower's gem gone for, with the shower seen on this frame.
    bool takeFromShower(const Player& h)
    {
        const std::vector<const Gem*> all = gems();
        // A gem knocked off the floor's edge lies far below, where no walk reaches it.
        const auto onFloor = [&h](const Gem& g) { return std::abs(g.FloorHeight - h.FloorHeight) <= 40; };
        // The gem gone for is kept to until it is taken or gone: an order counted afresh every
        // frame turned the hero back and forth between two as good, and it took neither.
        const bool kept = goneFor_ && std::find(all.begin(), all.end(), goneFor_) != all.end() && gemToBeHad(*goneFor_) &&
                          onFloor(*goneFor_) && goneFor_->X == goneForX_ && goneFor_->Y == goneForY_;
        if (!kept)
            goneFor_ = firstOfTheBestOrder(h, all, onFloor);
        if (goneFor_ == nullptr) {
            // None is reached before it breaks: the nearest, all the same.
            const auto apart = [&h](const Gem& g) { return std::abs(g.X - h.X) + 3 * std::abs(g.Y - h.Y); };
            for (const Gem* g : all)
                if (gemToBeHad(*g) && onFloor(*g) && (!goneFor_ || apart(*g) < apart(*goneFor_)))
                    goneFor_ = g;
        }
        if (goneFor_ == nullptr)
            return false;
        goneForX_ = goneFor_->X;
        goneForY_ = goneFor_->Y;
        takeGem(h, *goneFor_);
        return true;
    }
    // The first gem of the order of pick-ups that takes the most worth before the gems break,
    // searched a few dozen orders abreast: a walk across at a pixel a tick and in depth at the
    // hero's depth speed, to within the pick-up's reach; a wait where one has still to settle;
    // then the stoop and the next press. None when no gem is reached in time.
    template <class OnFloor>
    const Gem* firstOfTheBestOrder(const Player& h, const std::vector<const Gem*>& all, const OnFloor& onFloor) const
    {
        constexpr int kReachAcross = 12, kReachInDepth = 4, kStoop = 38;
        constexpr size_t kAbreast = 48, kMostGems = 64;
        constexpr int kWorth[5] = {1, 2, 3, 0, 4};
        struct Lying {
            const Gem* gem;
            int ready, until, worth;
        };
        std::vector<Lying> lying;
        for (const Gem* g : all) {
            if (!gemToBeHad(*g) || !onFloor(*g) || g->Value < 0 || g->Value > 4)
                continue;
            const int settle = g->CurState == kGemFalling    ? 110
                               : g->CurState == kGemBouncing ? 70
                               : g->CurState == kGemSettling ? 40
                                                             : 0;
            const int left = g->CurState == kGemLying     ? kGemLieFrames - g->StateCount + kGemShakeTicks
                             : g->CurState == kGemShaking ? kGemShakeTicks - g->StateTime
                                                          : settle + kGemLieFrames + kGemShakeTicks;
            lying.push_back({g, settle, left, kWorth[g->Value]});
        }
        if (lying.empty() || lying.size() > kMostGems)
            return nullptr;
        const int speedY = std::max(1, static_cast<int>(h.WalkSpeedY));
        struct Order {
            int x, y, ticks, worth;
            uint64_t taken;
            int first;
        };
        std::vector<Order> abreast = {{h.X, h.Y, 0, 0, 0, -1}};
        Order best = abreast.front();
        const auto better = [](const Order& a, const Order& b) { return a.worth != b.worth ? a.worth > b.worth : a.ticks < b.ticks; };
        for (size_t n = 0; n < lying.size(); ++n) {
            std::vector<Order> longer;
            for (const Order& o : abreast)
                for (size_t i = 0; i < lying.size(); ++i) {
                    if ((o.taken >> i & 1) != 0)
                        continue;
                    const Lying& l = lying[i];
                    const int dx = std::abs(l.gem->X - o.x), dy = std::abs(l.gem->Y - o.y);
                    const int walk = std::max(std::max(0, dx - kReachAcross), std::max(0, dy - kReachInDepth) * 256 / speedY);
                    const int at = std::max(o.ticks + walk, l.ready);
                    if (at > l.until)
                        continue;
                    const int side = o.x < l.gem->X ? -1 : 1;
                    longer.push_back({dx <= kReachAcross ? o.x : l.gem->X + side * kReachAcross, l.gem->Y, at + kStoop,
                                      o.worth + l.worth, o.taken | uint64_t{1} << i, o.first < 0 ? static_cast<int>(i) : o.first});
                }
            if (longer.empty())
                break;
            std::sort(longer.begin(), longer.end(), better);
            // One order of each set of gems taken from each spot goes on.
            abreast.clear();
            for (const Order& o : longer) {
                if (abreast.size() >= kAbreast)
                    break;
                if (std::none_of(abreast.begin(), abreast.end(),
                                 [&o](const Order& a) { return a.taken == o.taken && a.x == o.x && a.y == o.y; }))
                    abreast.push_back(o);
            }
            if (better(abreast.front(), best))
                best = abreast.front();
        }
        return best.first < 0 ? nullptr : lying[static_cast<size_t>(best.first)].gem;
    }
    // From the sight of the shower's own gem until its last gem is gone.
    bool showerOn()
    {
        const std::vector<const Gem*> all = gems();
        const bool shower = std::any_of(all.begin(), all.end(), [](const Gem* g) { return g->Value == kShowerGemValue; });
        showered_ = shower || (showered_ && std::any_of(all.begin(), all.end(), [&](const Gem* g) {
                                   return gemToBeHad(*g);
                               }));
        return showered_;
    }
    // Within the pick-up's reach (margins for this frame's step) a press takes the first thing of
    // the list there: a gem on the way, or with the gem gone for, the key or an energy item lying
    // by it, which are taken too rather than the hero waiting for them to go.
    void takeGem(const Player& h, const Gem& gem)
    {
        const HeroKeys k = boundKeys(hero_);
        const auto inReach = [&h](const ItemBase& it) {
            const int dx = it.X - h.X;
            return static_cast<unsigned char>(it.CurState) <= kGemLying && std::abs(h.Z - it.Z) <= 6 &&
                   std::abs(it.Y - h.Y) <= 6 && (h.Flip == 1 ? dx > -28 && dx < 13 : dx > -13 && dx < 28);
        };
        const ItemBase* first = nullptr;
        for (const Itemactor* i = ItemList.head; i != nullptr && first == nullptr; i = i->next)
            if (const auto* it = dynamic_cast<const ItemBase*>(i); it && inReach(*it))
                first = it;
        const bool free = h.CurState >= 1 && h.CurState <= 3 && h.InAir == 0;
        if (first && free && (dynamic_cast<const Gem*>(first) || inReach(gem))) {
            // A press is what picks up: the key let go in the frame before.
            hold(k.attack, !down_[k.attack]);
            return;
        }
        hold(k.attack, false);
        // Across only as far as the reach wants: the reach is longer ahead of the hero than behind,
        // and a walk toward the gem turns the hero to it.
        const int dx = gem.X - h.X, toward = dx > 0 ? 1 : -1;
        const bool facing = (dx > 0) == (h.Flip == 0);
        const int tx = std::abs(dx) < 12 || (std::abs(dx) < 26 && facing) ? h.X
                     : std::abs(dx) < 26                                   ? gem.X - toward * 4
                                                                           : gem.X - toward * 20;
        // A hero held up (by the step onto the lift's floor, say) hops out as any walk does. One
        // that comes no nearer across on a slant walk is held at a corner of the floor's edge: it
        // goes across first.
        stillFor_ = std::abs(dx) >= stillDx_ ? stillFor_ + 1 : 0;
        stillDx_ = std::abs(dx);
        walkTo(h, tx, stillFor_ > 20 && std::abs(dx) > 40 ? h.Y : gem.Y, 3);
    }
    // A gem lying a few steps off on the hero's floor, or a shower's, in a fight that deals no
    // blow now: worth the steps before it fades, as a player takes it between blows.
    bool betweenBlows(const Player& h, const Foe& foe) const
    {
        return foe.gemsBetweenBlows && foe.open && !foe.flee && !foe.quake && !foe.thunderNow && h.CurState != kHolding;
    }
    const Gem* gemNearby(const Player& h) const
    {
        // The shower's own gem rains many more: worth a longer walk.
        const auto far = [](const Gem& g) { return g.Value == kShowerGemValue ? 6 : 1; };
        const Gem* best = nullptr;
        const auto steps = [&h](const Gem& g) { return std::abs(g.X - h.X) + 3 * std::abs(g.Y - h.Y); };
        for (const Gem* g : gems())
            if (gemLying(*g) && std::abs(g->FloorHeight - h.FloorHeight) <= 6 &&
                std::abs(g->X - h.X) <= 80 * far(*g) && std::abs(g->Y - h.Y) <= 32 * far(*g) &&
                (!best || steps(*g) < steps(*best)))
                best = g;
        return best;
    }
    std::vector<const Gem*> gems() const
    {
        std::vector<const Gem*> all;
        for (const Itemactor* i = ItemList.head; i != nullptr; i = i->next)
            if (const auto* g = dynamic_cast<const Gem*>(i))
                all.push_back(g);
        return all;
    }

    // A thing in a hollow below the hero's feet is left there: the hero could never climb back
    // out, and a boss's end scene waits for every hero to stand on the arena's top. The ground
    // under it counts, not its own floor, which a thing still dropping into play has not taken yet.
    //
    // Nor is one taken that lies west of where a hero can walk with the view at the arena's west
    // end (boss 3's machine floor): a hero keeps 30 px inside the view, and there the view
    // scrolls no further back. One fetched from there held the hero walking to and fro for good
    // between it and the cooler it went for. Once the view has stood at that end, the end is
    // known to be there wherever the view stands now: a view a pixel east of it let the hero
    // turn back west for the thing each time the walk away from it scrolled the view.
    std::optional<Foe> lyingItem(const Player& h) const
    {
        const auto pastTheViewsEnd = [this](const ItemBase& item) {
            return viewsWestEnd_ && item.X + kFetchFrom < LeftEndViewX + kInsideView - kFetchSlack;
        };
        return nearestFoe(ItemList, h, [&](const Itemactor& a) {
            const auto* item = dynamic_cast<const ItemBase*>(&a);
            return item != nullptr && static_cast<unsigned char>(item->CurState) <= 11 &&
                   !inAHollow(item->X, item->Y, h.FloorHeight) && !pastTheViewsEnd(*item);
        });
    }
    void fetch(const Player& h, const Foe& item)
    {
        const HeroKeys k = boundKeys(hero_);
        const bool there = walkTo(h, item.x - (h.X <= item.x ? kFetchFrom : -kFetchFrom), item.y, kFetchSlack);
        hold(k.attack, there && frame_ % 2 == 0);
    }

    int hero_;
    long frame_ = 0;
    bool down_[256] = {};
    std::deque<std::pair<uint8_t, bool>> script_;
    int shields_ = 0;
    int stuck_ = 0, lastX_ = 0, lastY_ = 0;
    int still_ = 0, foeX_ = 0, foeY_ = 0;
    int jump_ = 0, thunder_ = 0, hop_ = 0, leapSide_ = 0, flee_ = 0, fleeSide_ = 1, rush_ = 0;
    long shieldAgainAt_ = 0, coolAgainAt_ = 0;
    int cools_ = 0;
    bool kicked_ = false, sheltering_ = false, regrab_ = false, chargeHeld_ = false, showered_ = false;
    // The view has stood at the arena's west end (where it scrolls no further back) in this fight.
    bool viewsWestEnd_ = false;
    int stillFor_ = 0, stillDx_ = 0;
    uint8_t tapped_ = 0;
    int barWait_ = 0, throw_ = 0;
    // The shower's gem gone for, and where it lay (a gem made later may take its memory).
    const Gem* goneFor_ = nullptr;
    int goneForX_ = 0, goneForY_ = 0;
    bool barUsed_ = false;
    long itemAgainAt_ = 0;
    int nearest_ = 1 << 20, noNearer_ = 0, backOff_ = 0, heldX_ = 0;
};

}  // namespace playtest
