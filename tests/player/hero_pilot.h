// One hero's player: each frame it looks at its hero, the enemies and the map as they stand, and
// holds or taps that hero's bound keys to work through the goals of a leg. It writes nothing of
// the game; every act is a key typed on the clock.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/player/fighter.h"
#include "tests/player/key_clock.h"

class Player;
class ItemBase;
class Realactor;
class Control2Stage2;
class CreateRollingCondenser;
class Gcpu;

namespace autoplayer {

// A step of a way through a stage.
struct Goal {
    enum Kind {
        Walk,   // to (x, y), within `near` pixels on each axis
        Fight,  // beat every enemy in reach until none has been seen for a while
        Scene,  // wait until a scene has held the heroes and let them go
        Gate,   // stand in the gate's doorway until the stage is left
        UseKey, // open the bar, turn to the key ring and on to key `x`, and use it where the hero stands
        FightOut, // beat every enemy in reach until the stage is left
        Hunt,   // as Fight, also up the first steps of ramps, until none on the hero's floor in the
                // picture, struck down or not, has been seen for a while
        Beat,   // go after the enemies of slots x and y wherever they stand, and beat them
        Pick,   // stand `code` pixels left of the thing lying at (x, y), face it and strike until it
                // is taken; a key disk not dropped yet sends the hero `toX` goals back
        Boss,   // fight what `foes` picks, else walk where `way` leads, until the stage is left
        Join,   // press F4 until the partner hero is in play too
        LoseLives, // walk to (x, y) just west of a pit and jump east into it, life after life,
                   // until out of play
        Wait,   // stand still for x frames, turning talk pages (a thing the game drops, a long talk);
                // with `code` 1 counted from the first frame the hero stands
        Ride,   // wait at (x, y) for the lift at x `code` to come down, step on and ride it off at
                // x `toX` on floor `floor`
        Waves,  // as Fight, for waves that come a while apart: won once none has come for `code`
                // frames
        Break,  // strike the big rock at (x, y) from its east side, its last stage with a charged
                // blow, until it has crumbled
        Leap,   // from (x, y), west of a gap, run east and jump at x `code`, again after a fall,
                // until standing east of x `toX`
        Burst,  // strike the capacitor standing at (x, y) from its west side until it bursts
        Clear,  // go after every enemy standing between x and `toX`, y and `floor`, wherever,
                // and beat it, until none has stood there for a while
        Strike, // stand at (x, y), face east (west when `code` is 1) and strike from the stand
                // until a scene takes the hero over (one who talks when hit, say)
        Hop,    // from (x, y) jump straight north or south (no step east or west), again after
                // each landing short of it, until standing beyond depth row `code`
        UseItem, // put item `x` held to use: a glove or the rocket punch by its quick key, the
                 // others through the bar; passed by when none is held
    };
    Kind kind;
    int x = 0, y = 0;
    int near = 6;
    const char* what = "";
    // A boss fight's choices for the hero numbered by the argument: its foe, and where it walks
    // with none.
    std::optional<playtest::Foe> (*foes)(int hero) = nullptr;
    std::optional<playtest::Foe> (*way)(int hero) = nullptr;
    bool thunder = false;  // the boss fight calls the thunder down when it can
    int code = 0;
    int toX = 0, floor = 0;
    // A boss fight where two heroes are shielded again a little before the word runs out, rather
    // than after: heroes that come to it worn down lose lives in the frames between.
    bool guarded = false;
    // A walk past the foes on the way (ones that come back when beaten, say): none is turned on
    // unless it holds the hero up.
    bool past = false;
    // A pick of an energy item passed by unless the hero's bar has run down below this share of
    // it (percent; 0: taken whatever the bar), kept for a later pick of it further on the way.
    int hungry = 0;
    // A long walk over open flat ground, run where the spot lies straight ahead on the row.
    bool dash = false;
    // A walk past foes that keeps the thunder for a crowd of three: on ground where the two it
    // would knock down at the hero's elbows are up before it has walked clear of them.
    bool keepThunder = false;
    // A hunt for the gems a level needs: passed by, or ended, once the hero has that level.
    int untilLevel = 0;
};
using Leg = std::vector<Goal>;

// The first goal of `leg` (a Leg, const or not) by this name (the leg's end when none is).
template <typename L>
auto goalNamed(L& leg, const char* what)
{
    return std::find_if(leg.begin(), leg.end(), [what](const Goal& g) { return std::string(g.what) == what; });
}

inline Goal walkTo(int x, int y, const char* what, int near = 6) { return {Goal::Walk, x, y, near, what}; }
inline Goal walkPast(int x, int y, const char* what)
{
    Goal g = walkTo(x, y, what);
    g.past = true;
    return g;
}
inline Goal dashPast(int x, int y, const char* what)
{
    Goal g = walkPast(x, y, what);
    g.dash = true;
    return g;
}
inline Goal walkPastKeepingThunder(int x, int y, const char* what)
{
    Goal g = walkPast(x, y, what);
    g.keepThunder = true;
    return g;
}
inline Goal fight(const char* what) { return {Goal::Fight, 0, 0, 0, what}; }
inline Goal hunt(const char* what) { return {Goal::Hunt, 0, 0, 0, what}; }
// A hunt by a hero short of `level`, for the gems that bring it there.
inline Goal huntUpTo(int level, const char* what)
{
    Goal g = hunt(what);
    g.untilLevel = level;
    return g;
}
inline Goal fightOut(const char* what) { return {Goal::FightOut, 0, 0, 0, what}; }
// The same, holding the ground at (x, y): only what comes near is fought.
inline Goal fightOutAt(int x, int y, const char* what) { return {Goal::FightOut, x, y, 6, what}; }
inline Goal scene(const char* what) { return {Goal::Scene, 0, 0, 0, what}; }
// A scene that starts when a hero stands at (x, y): the wait fights what comes and goes back there.
inline Goal sceneAt(int x, int y, const char* what) { return {Goal::Scene, x, y, 6, what}; }
// A scene that starts where the heroes stand, or where its trigger lies about (x, y): a hero it
// keeps waiting long goes there.
inline Goal sceneOrAt(int x, int y, const char* what) { return {Goal::Scene, x, y, 0, what}; }
// The doorway of a gate drawn at (x, y): the heroes stand in it to be let through.
inline Goal gate(int x, int y, const char* what) { return {Goal::Gate, x + 26, y + 11, 3, what}; }
inline Goal useKey(int code, const char* what) { return {Goal::UseKey, code, 0, 0, what}; }
inline Goal beat(int slotA, int slotB, const char* what) { return {Goal::Beat, slotA, slotB, 0, what}; }
// The hero stands `behind` pixels west of the thing; on a slope, close by it, where its feet are
// as high as the thing lies.
// `redo`: how many goals before it drop the thing (switches trodden in turn); where its key place
// still waits for them, those goals are walked again.
inline Goal pick(int x, int y, const char* what, int behind = 18, int redo = 0)
{
    return {Goal::Pick, x, y, 3, what, nullptr, nullptr, false, behind, redo};
}
// The same for an energy item, taken only by a hero whose bar is below `percent` of it.
inline Goal pickWhenLow(int x, int y, int percent, const char* what, int behind = 18)
{
    Goal g = pick(x, y, what, behind);
    g.hungry = percent;
    return g;
}
inline Goal fightBoss(std::optional<playtest::Foe> (*foes)(int), std::optional<playtest::Foe> (*way)(int),
                      const char* what, bool thunder = false)
{
    return {Goal::Boss, 0, 0, 0, what, foes, way, thunder};
}
inline Goal join(const char* what) { return {Goal::Join, 0, 0, 0, what}; }
inline Goal loseLives(int x, int y, const char* what) { return {Goal::LoseLives, x, y, 2, what}; }
inline Goal wait(int frames, const char* what) { return {Goal::Wait, frames, 0, 0, what}; }
// The same, the frames counted from the first the hero stands in (not while it still comes in).
inline Goal waitStanding(int frames, const char* what)
{
    Goal g = wait(frames, what);
    g.code = 1;
    return g;
}
inline Goal ride(int liftX, int x, int y, int toX, int floor, const char* what)
{
    return {Goal::Ride, x, y, 2, what, nullptr, nullptr, false, liftX, toX, floor};
}
inline Goal fightWaves(int quietFrames, const char* what)
{
    return {Goal::Waves, 0, 0, 0, what, nullptr, nullptr, false, quietFrames};
}
inline Goal strikeEast(int x, int y, const char* what) { return {Goal::Strike, x, y, 2, what}; }
inline Goal strikeWest(int x, int y, const char* what) { return {Goal::Strike, x, y, 2, what, nullptr, nullptr, false, 1}; }
inline Goal hop(int x, int y, int beyondRow, const char* what)
{
    return {Goal::Hop, x, y, 3, what, nullptr, nullptr, false, beyondRow};
}
inline Goal useItem(int code, const char* what) { return {Goal::UseItem, code, 0, 0, what}; }
inline Goal breakRock(int x, int y, const char* what) { return {Goal::Break, x, y, 2, what}; }
inline Goal leap(int x, int y, int jumpX, int toX, const char* what)
{
    return {Goal::Leap, x, y, 2, what, nullptr, nullptr, false, jumpX, toX};
}
inline Goal burst(int x, int y, const char* what) { return {Goal::Burst, x, y, 2, what}; }
inline Goal clear(int x0, int y0, int x1, int y1, const char* what)
{
    return {Goal::Clear, x0, y0, 0, what, nullptr, nullptr, false, 0, x1, y1};
}
inline Goal fightBossGuarded(std::optional<playtest::Foe> (*foes)(int), std::optional<playtest::Foe> (*way)(int),
                             const char* what)
{
    Goal g = fightBoss(foes, way, what);
    g.guarded = true;
    return g;
}

// The keys of one hero, as its preset binds them now.
struct HeroKeys {
    uint8_t up, down, left, right, attack, jump;
};
HeroKeys boundKeys(int hero);
// The key that opens that hero's inventory bar.
uint8_t itemKey(int hero);

// Whether a scene holds the hero now (its stand is a scene's).
bool sceneHolds(const Player& hero);

class HeroPilot {
public:
    HeroPilot(KeyClock& clock, int hero) : clock_(clock), hero_(hero) {}

    // Starts a leg: its goals from the first.
    void begin(const Leg& leg);
    // One look and one act, after a finished frame.
    void frame();
    // Lets go of every key.
    void releaseAll();
    // Lets go of the four ways, keeping the hero where it stands.
    void standStill();

    // The goal now, or nullptr when the leg's goals are done.
    const Goal* goal() const { return at_ < leg_.size() ? &leg_[at_] : nullptr; }
    // Every goal reached, the last gate stood in.
    bool wayDone() const
    {
        // A key used last leads out of the stage while its bar still sinks away; so does one the
        // partner held for its use while this hero stood by.
        const bool usedLast = goal() && goal()->kind == Goal::UseKey && (keyUsed_ || partnerHeld_);
        // A hero thrown into the last gate's doorway on the walk up to it (by a brawler that
        // caught it) is taken through the gate before it stands on the walk's spot.
        const bool throughTheGate = goal() && goal()->kind == Goal::Walk && at_ + 2 == leg_.size() &&
                                    leg_.back().kind == Goal::Gate;
        return !goal() || throughTheGate ||
               ((goal()->kind == Goal::Gate || goal()->kind == Goal::FightOut || usedLast ||
                 goal()->kind == Goal::Boss || goal()->kind == Goal::LoseLives) &&
                at_ + 1 == leg_.size());
    }
    // What happened so far, for a failure's message.
    const std::string& log() const { return log_; }
    // The enemy fought in the last frame, or nullptr (valid for that frame only).
    const Realactor* fought() const { return fought_; }

    // The hero in play, or nullptr.
    Player* hero() const;

    // Whether the boss fighter plays this hero and types the energy word itself.
    bool fighterTypesWords() const { return words_ && goal() && goal()->kind == Goal::Boss && goal()->thunder; }
    // Whether the cheat words are typed in the leg begun (by the game's player or the boss fighter).
    void typesWords(bool words) { words_ = words; }
    // Whether two heroes fight a foe by turns in the leg begun.
    void fightsInTurn(bool inTurn) { inTurn_ = inTurn; }
    // Whether a hero the words keep unhurt turns on the foes near its walks, for their gems.
    void turnsForGems(bool on) { forGems_ = on; }
    // How many goals of the leg are done.
    size_t goalsDone() const { return at_; }
    // The other hero in play, or nullptr, and whether this pilot is a goal ahead of it. The view
    // holds both heroes: a pilot goes for no enemy too far from its partner, and one that is
    // ahead waits by the partner, fighting only what comes into reach, so that it does not hold
    // the view away from a partner still on its way.
    void partner(const Player* hero, bool ahead)
    {
        partner_ = hero;
        ahead_ = ahead;
        paired_ = true;
    }

    // Whether a scene holds `hero` as this pilot reads it.
    bool heldByAScene(const Player& hero) const;
    // Which hero this pilot plays (1 or 2).
    int heroIndex() const { return hero_; }
    // Takes over a leg already under way: its goals from the one at `at`.
    void beginAt(const Leg& leg, size_t at);
    // The index of the goal now.
    size_t goalIndex() const { return at_; }
    // From now on a foe that would draw the hero far from its partner is left to the partner.
    // (Set for the pair a join makes; a pair from the start does without it: with it, the
    // autoplay program's two heroes leave a stander just outside stage 0's shut arena, outside
    // the view they may not leave, and wait for the arena's closing scene for good.)
    void keepNearPartner() { nearPartner_ = true; }

private:
    // Whether `h` stands on the ground in the doorway of the gate goal `g`.
    static bool inDoorway(const Player& h, const Goal& g);
    // Holds the direction keys towards (x, y); false once there.
    bool steer(const Player& p, int x, int y, int near);
    // The nearest enemy the hero can reach and strike, or nullptr.
    Realactor* foe(const Player& p, int reach) const;
    void strike(const Player& p, const Realactor& foe);
    // Whether any enemy with hit points left, hittable now or not, stands on the hero's floor in
    // the picture.
    bool enemyInView(const Player& p) const;
    // How far above or below the hero's floor an enemy still stands on it.
    int floorSlack() const;
    // One step of a key's or an item's use through the bar: open it, turn, use.
    void useByBar(const Player& p, int code);
    // One frame of a UseItem goal; false once the item is in use, or none is held.
    bool putToUse(const Player& p, int code);
    // One frame of the walk back onto the cells of the lock that the UseKey goal `g` opens, where
    // the walk before it led; false when the hero stands there (or cannot get back on).
    bool backOntoTheLock(const Player& p, const Goal& g);
    // One frame of the fight against the foes at a hero about to open the bar at a lock; false
    // when none is near.
    bool fendOffAtTheLock(const Player& p);
    // One step of a pick-up; false once nothing lies there any more.
    bool pickUp(const Player& p, const Goal& g);
    // Whether something `what` accepts lies at the goal's spot.
    static bool liesAt(const Goal& g, const std::function<bool(const Itemactor&)>& what);
    // Whether the figure that gives a life lies at the pick's spot and the partner in play is
    // the one to have it.
    bool lifeForThePartner(const Player& p, const Goal& g) const;
    // Goes to (x, y), turns east and strikes from the stand.
    // From the stand at (x, y), facing east (or west), a strike.
    void strikeEastFrom(const Player& p, int x, int y, int near, bool west = false);
    // The quick key that puts this hero's power glove on.
    uint8_t powerGloveKey() const;
    // One frame of the chase of `target` (a named foe, or one in the ground to clear): what
    // stands in the way is fought first, one on ground above is gone round to.
    void chase(const Player& p, const Realactor& target);
    // One frame of the step down off the hero's floor to a chased foe just below its edge; false
    // when the foe does not stand so.
    bool downTo(const Player& p, const Realactor& e);
    // One frame of the way round to the far side of a foe that stands at its floor's edge with a
    // drop on the hero's side; false when no drop lies on that side or no ground on the other.
    bool toFarSide(const Player& p, const Realactor& e);
    // One frame of a Burst goal; false once the capacitor is gone.
    bool burst(const Player& p, const Goal& g);
    // One frame of a Hop goal.
    void hopOver(const Player& p, const Goal& g);
    // One frame of a Leap goal.
    void leapOver(const Player& p, const Goal& g);
    bool toRunStart_ = false;  // on the way back to a leap's run start
    // A run's start towards `side` (-1 west, 1 east) from a stand or a walk: a step that way, let
    // go, and that way again; held on once running.
    void startRun(const Player& p, int side);
    // On a dash goal, a run along the goal's row while the spot lies well ahead on it (false
    // else: the walk takes the hero the rest of the way).
    bool dash(const Player& p, const Goal& g);
    void hold(uint8_t key, bool down);
    void tapKey(uint8_t key);
    void next(const char* why);

    KeyClock& clock_;
    int hero_;
    Leg leg_;
    size_t at_ = 0;
    HeroKeys keys_{};
    std::vector<uint8_t> held_;
    std::vector<uint8_t> tapped_;  // released at the next frame
    int frames_ = 0;
    int quiet_ = 0;       // frames without an enemy in reach
    bool sawScene_ = false;
    bool sceneAhead_ = false;  // a scene took the heroes over before the leg's next scene goal
    int goalX_ = 0, goalY_ = 0, best_ = 0, still_ = 0;  // the walk's target and its progress
    int frozenX_ = -1, frozenY_ = -1, frozen_ = 0;     // where the hero last moved to, and the frames since
    std::string log_;
    const Realactor* fought_ = nullptr;
    int barWait_ = 0;  // frames until the bar takes the next press
    bool keyUsed_ = false;  // the key's (item's) use pressed, the bar not yet gone
    bool barOpened_ = false;  // the item bar opened by the pilot's own presses, not yet closed
    // One frame of a boss fight, played by the boss fighter on this hero's keys.
    void fightBoss(const Goal& g);
    std::unique_ptr<playtest::Fighter> fighter_;  // while a boss goal is played
    // The frame's moves spent on a gem shower's gems, when one rains where a lone hero walks.
    bool gatherShower(const Player& p, const Goal& g);
    std::unique_ptr<playtest::Fighter> gatherer_;
    int gatherStill_ = 0, gatherGems_ = 0;  // frames gathered with no gem taken nor a step nearer the shower's gem
    int ownNearest_ = -1;  // the nearest the hero came to the shower's own gem lying (-1: none lies)
    // How near the nearest foe on the hero's floor stands that is ready to strike or, for a hero
    // that never had a partner, in a blow (across plus twice the depth); the guard is not counted.
    int nearestFoe(const Player& p);
    // One frame of the wait by the partner.
    void keepBy(const Player& p, const Player& partner);
    const Player* partner_ = nullptr;
    bool ahead_ = false;
    // Whether the game has had two heroes in it (the partner may be out of it now).
    bool paired_ = false;
    // Whether x lies beyond the part of the picture a hero may walk in.
    bool beyondEdge(int x) const;
    int drawOut_ = 0;  // frames left of a wait in the picture's middle for a foe beyond its edge

    // One step of the join: F4 pressed until the partner is in play.
    void joinPartner();
    bool nearPartner_ = false;
    bool words_ = true;
    bool inTurn_ = false;
    bool forGems_ = false;
    // Whether the goal begun is a walk on which a hero under the words turns on foes for
    // their gems; whether the foe it turns on is still hurt by its blows now and then.
    bool forGemsNow() const;
    bool hurting(const Realactor& e);
    struct GemFoe {
        const Realactor* foe;  // only compared
        int hp, frames;        // its hit points when last hurt, and the frames since
    };
    std::vector<GemFoe> gemFoes_;
    // Whether the hero stands in a floor switch sunk under it; kept while it is in the air.
    static bool inSunkSwitch(const Player& p);
    static bool sunkSwitchAt(int x, int y);
    // Whether the hero can step to (x, y) on its floor, without a rise or drop on the way; and
    // without a sunk pad there or on the way either.
    static bool onFloorAt(const Player& p, int x, int y);
    static bool onFloorClearOfPads(const Player& p, int x, int y);
    bool inSwitch_ = false;
    // One frame of a rock's breaking; false once it is gone.
    bool breakRock(const Player& p, const Goal& g);
    int charged_ = 0;  // frames the attack key has been held for the charged blow
    // At the rock's last stage: walking the bananas away east, or running back ahead of them.
    enum class Lure { None, Away, Back };
    Lure lure_ = Lure::None;
    int lureWait_ = 0;  // the frames the bananas have been waited for away from the rock
    // The charge at the rock and its lure, ended: at a leg's start and with each goal.
    void forgetTheCharge();
    // The frames of charge (the hero's ActCount) after which its charged blow strikes harder than
    // `power`, read from its level's powers, with a power glove on (`gloved`) or not; a full
    // charge where none does.
    static int chargeFor(const Player& p, int power, bool gloved);
    // The frames before a banana (any but `except`) can next be at the feet of the hero standing
    // at (x, y), from where each one is and how long its state still holds it (a large number
    // where none is on the hero's ground).
    static int bananaFree(const Player& p, int x, int y, const Realactor* except = nullptr);
    // One frame of a ride: to the lift's foot, on as it comes down, off at the top.
    void rideLift(const Player& p, const Goal& g);
    // One frame of the way round to the lift's foot (x, y) for a hero held below it for long (a
    // blow knocked it off the floor there); stranded where no walk leads there (on a wall's top
    // over deeper floors), it steps down off it onto the nearest ground one leads from. False
    // where it has no such way.
    bool roundToTheLift(const Player& p, int x, int y);
    bool boarding_ = false;  // on a ride: walking onto the lift
    bool partnerHeld_ = false;  // on a key's use: the partner held the key in the last frame
    // The foes out of reach that the goal's fight leaves be: only compared, never followed, and
    // forgotten with the goal or once they have left the enemy lists. All of them are kept: two
    // beyond stage 2's fence, left be one at a time, were each fought again while the other was
    // the one left, and the gauntlet's fight went on till the leg ran out of frames.
    std::vector<const Realactor*> leftBe_;
    bool leftBe(const Realactor* e) const { return std::find(leftBe_.begin(), leftBe_.end(), e) != leftBe_.end(); }
    void leaveBe(const Realactor* e)
    {
        if (!leftBe(e))
            leftBe_.push_back(e);
    }
    // Fair play's own care, before the goal's: walks to a gem or an item lying near and takes
    // it; false when it leaves the frame to the goal.
    bool tend(const Player& p);
    // A gem that breaks soon if it is not taken.
    static bool fadingGem(const ItemBase& item);
    // A gem on its way down, to be taken once it lies.
    static bool landing(const ItemBase& item);
    // Whether the hero's floor goes on all round it, with no edge a blow could knock it over.
    static bool awayFromEdges(const Player& p);
    // Whether ground within a blow's throw of (x, y) lies more than `deeper` below `floor`.
    static bool dropRound(int x, int y, int floor, int deeper);
    // An item the hero has dealt with, by its memory (only compared) and the spot it lay on: one
    // made in the same memory after it was taken or broke lies elsewhere, and is another.
    struct KnownItem {
        const void* item;
        int x, y;
        explicit KnownItem(const ItemBase& i);
        bool is(const ItemBase& i) const;
    };
    std::vector<std::pair<KnownItem, int>> tried_;  // frames spent going for each item
    std::vector<KnownItem> passedBy_;  // items it could not get to
    bool passedBy(const ItemBase& item) const;
    // The way to a gem lying on another floor than the hero's, up or down the ground's ramps and
    // the steps a hop takes (hopStepsTo), counted once for the gem; and the fewest steps the hero
    // has stood from it.
    struct ItemWay {
        KnownItem item;
        std::vector<int> steps;
        int fewest;
    };
    std::vector<ItemWay> itemWays_;
    // The way to `item`, counted the first time it is asked for.
    ItemWay& wayToItem(const ItemBase& item);
    // Out of the way of a blow: a foe ready behind the hero as it fights `e`, or one mid-blow the
    // hero's own does not reach first (`reach`); false when none threatens.
    bool dodge(const Player& p, const Realactor* e, int reach);
    // Away from the spot a capacitor comes back to with its discharge (a lone hero in stage 2);
    // false when none threatens.
    bool clearOfRevival(const Player& p);
    // Out of the reach of a capacitor's discharge, or waiting beside it for the discharge to end.
    bool clearOfDischarge(const Player& p);
    // Off the rows of a lurker rising behind the hero or pouncing, and not back onto them.
    bool clearOfLurker(const Player& p);
    void keepOffTheLurkers(const Player& p);
    // How many rows either side of a lurker's own it strikes on now (0: none).
    int lurkersRows(const Player& p, const Gcpu& g) const;
    // Puts a power glove, then a speed glove, on by its quick key for a lone hero's fight in
    // stage 2 or 3 where none is on; false when it leaves the frame to the fight.
    bool glovedUp(const Player& p);
    // Whether a lone hero without the words plays stage `stage` this frame (the rules made for
    // stage 2's crowds hold there only).
    bool aloneFairIn(char stage) const;
    // Whether a goal after the current one picks `item` up whenever the hero is hurt.
    bool laterPickedWhenHurt(const ItemBase& item) const;
    int dodged_ = 0;  // frames of the dodge without a step; below 0, frames left of a rest from dodging
    int dodgeX_ = 0, dodgeY_ = 0;
    // Calls the thunder down when the hero is crowded; false when it leaves the frame to the goal.
    bool thunder(const Player& p);
    // Whether a motor's jab is under way at the hero, from where it lands on it.
    static bool inMotorsJab(const Player& p);
    // Whether a blow has just landed that knocks a first-level hero down, in fair play with a
    // partner: the thunder is to meet it on the knock-down's first tick if foes crowd the hero.
    bool knockedDownAmongFoes(const Player& p) const;
    // Two heroes held at the view's two edges by their ways to one foe: true while this one, with
    // the longer way, walks back to its partner.
    bool makesWayForPartner(const Player& p, bool roundabout);
    // On a walk, with a walking bomb about to touch the hero: a jump on along the walk, since a
    // bomb bumps (and swells on) only a hero on its own ground. False when none is that near.
    bool hopBombs(const Player& p, const Goal& g);
    int thundered_ = 0;  // frames since the thunder was called, while it and its rest last
    // The nearest foe left standing on the hero's floor, wherever it is, or nullptr.
    const Realactor* straggler(const Player& p) const;
    // A jump kick at a soldier a little beyond a jab's reach: whether the soldier is one to kick
    // (ready, on the hero's floor, with floor between them to land on), the kick started (false
    // when it is not one to start now), and played out in the air (false once landed).
    bool kickable(const Player& p, const Realactor& e) const;
    bool kickIn(const Player& p, const Realactor& e);
    bool kickOn(const Player& p);
    // Jumps towards the side `toward` (-1 west, 1 east; 2 straight up), the kick to follow in the air.
    void kickToward(int toward);
    // Whether a jump `toward` (-1 west, 1 east, kStraightUp) comes down where no banana trips
    // the hero as it lands; `over`, the banana it jumps, left out. Always with the words.
    bool landsClearOfBananas(const Player& p, int toward, const Realactor* over = nullptr) const;
    // Whether the hero's floor goes on the way `toward` (-1 west, 1 east) as far as a jump kick flies.
    static bool floorAhead(const Player& p, int toward);
    // While a kick lasts: the side kicked towards (-1 west, 1 east), 2 for one straight up; else 0.
    int kicking_ = 0;
    int kickAt_ = 0, kickRest_ = 0;  // the frame the kick started; none before the rest's frame
    // A snowman that has not yet thrown a ball in the run is waited on at its throwing range on
    // its row, the hero facing it, a while: false when it is not one to wait on.
    bool letThrow(const Player& p, const Realactor& e);
    bool snowThrown_ = false;
    int snowWaited_ = 0;
    // A run at a foe on the hero's row well beyond a jab's reach, with flat floor up to it and past
    // it: started (false when it is not one to start now), and played out until the blow at its
    // end is over (false then). The run ends in a blow from the run, or every other time in a
    // jump from the run and a blow from the jump.
    bool runIn(const Player& p, const Realactor& e);
    bool runOn(const Player& p);
    int running_ = 0;  // the side run towards (-1 west, 1 east) while the run lasts, else 0
    int runAt_ = 0, runRest_ = 0, runs_ = 0;  // its first frame; none before the rest's frame; runs made
    size_t runGoal_ = 0;                      // the goal it was started in
    int runQuiet_ = 0;                        // no key is pressed before this frame
    int charges_ = 0, chargeFrame_ = -2;      // holds of a hero whose throw charges; its last frame
    void endRun();
    bool runStruck_ = false;                  // the blow that ends it has been pressed
    // The foe struck at in the last frame (only compared), its hit points then, and the frames
    // it has kept them.
    const void* staleFoe_ = nullptr;
    int staleHp_ = 0, staleFrames_ = 0;
    // Blows at the stale foe from where the hero stands that land on nothing for long: it strikes
    // from another footing (true while it does). The frames struck from the footing in use, and
    // the footings tried on that foe (0 while the first one serves).
    bool refoot(const Player& p, const Realactor& e, int side);
    // Out of the rows of a nut's blow about to strike (or of a nut at all while the hero is about
    // to tire); false when none threatens.
    bool outOfNutBlows(const Player& p, const Realactor& e);
    // Off the rows of a motor that is down or about to pick its next move, beside it at `besideX`;
    // false when it is not a motor, or it is open.
    bool waitOffMotor(const Player& p, const Realactor& e, int besideX);
    // Whether the goal now beats the foes it meets (a fight, a scene's wait, a hunt, the waves, a
    // chase), not a walk that turns on one only where it comes near.
    bool fightGoal() const;
    // Whether row `y` lies within `rows` of a motor near the hero; whether within the rows of one
    // (but `except`) that is down or about to pick its next move.
    static bool motorsRowsAt(const Player& p, int y, int rows);
    static bool motorsSwingAt(const Player& p, int y, const Realactor* except);
    int nutX_ = 0, nutY_ = 0, nutFrame_ = 0, nutStill_ = 0;  // where the last step away left the hero
    bool nutTurn_ = false;  // the other side than the one away from the nut
    bool nutCooling_ = false;  // kept off a nut until cooled
    int missed_ = 0, refooted_ = 0;
    // Frames of a fight up close since a blow last landed on the foe struck at, and the last frame
    // a foe was struck at.
    int dry_ = 0, struckAt_ = 0;
    // Keeps away from the foes while the hero cools down after many blows; false when cool.
    bool cooling(const Player& p);
    bool cooling_ = false;
    int coolX_ = 0, coolY_ = 0, coolHeld_ = 0;  // where a cooling hero last stood, and the frames since
    // Lets go of the keys that would step down off the hero's floor: its own moves (an item, a
    // step aside) keep to it.
    void keepLevel(const Player& p);
    // Lets go of the keys that would step over a deep drop.
    void keepFromDrops(const Player& p);
    // Lets go of the keys that would step onto the fence of a lone hero's arena while it is live.
    void keepOffTheFence(const Player& p);
    // Keeps a lone hero in stage 2 off the rows its capacitors roll down the slope along: lets go
    // of the keys that would step onto them, and steps off them where it stands on them.
    void keepOffTheRollingRows(const Player& p);
    // Between the gauntlet's waves, a mine laid where each foe of the next comes in; false when
    // none is to be laid now.
    bool mineTheWaysIn(const Player& p);
    // The item bar worked towards `code` as the hand item.
    void takeInHand(const Player& p, int code);
    // One tap at the item bar towards `code` (the bar's own key opens it; on the item ring the
    // attack key takes the item the bar stands on, the jump key steps on): true where it took it.
    bool tapTowards(const Player& p, int code);
    // Lets go of the keys that would step onto a laid mine (a lone hero in stage 2).
    void keepOffTheMines(const Player& p);
    // Keeps up a step off the rolling rows under way; false once the hero's feet are clear of them.
    bool stepOffTheRollingRows(const Player& p);
    int steppingOff_ = 0;  // the way (-1 north, 1 south) of a step off the rolling rows under way
    // Whether feet at (x, y) stand within `margin` rows of where a rolling capacitor strikes `p`.
    static bool onRollingRows(const Player& p, int x, int y, int margin);
    // The westmost x a capacitor let go at `e` rolls to.
    static int rollingEnd(const CreateRollingCondenser& e);
    // Stage 2's gauntlet, its fence and waves, while it is in the stage; else null.
    static const Control2Stage2* gauntlet();
    // The gauntlet's fence while its waves last, whoever plays; else null.
    static const Control2Stage2* fenceUp();
    // The gauntlet's fence while it is live and the lone hero's stage-2 rules hold; else null.
    const Control2Stage2* liveFence() const;
    // Whether the gauntlet's waves are all beaten (its fence sinking or gone).
    static bool gauntletOver();
    // Whether a spot lies on or outside the fence.
    static bool beyondFence(const Control2Stage2& fence, int x, int y);
    // The column down the middle of the fenced arena.
    static int fenceMiddle(const Control2Stage2& fence);
    // A walk given up below its spot for the lift that rose to it, ridden again; true while so.
    bool backToTheLift(const Player& p, const Goal& g);
    // Lets go of each direction key whose step `look` pixels that way is over ground `lower` finds.
    void holdBackFrom(const Player& p, int look, const std::function<bool(int x, int y)>& lower);
    // The side of the foe (-1 west, 1 east) the hero strikes it from.
    int strikeSide(const Player& p, const Realactor& e) const;
    // That side, or the other when the partner already stands at it (two heroes flank a foe).
    int flankSide(const Player& p, const Realactor& e, int side) const;
    // Whether the partner, nearer to the foe, fights it: this hero then waits out of both their
    // reaches rather than stand where each one's jab lands on the other.
    bool partnerTakesIt(const Player& p, const Realactor& e) const;
    // Whether the hero has left its way to a goal to wait by its partner (and fight what comes
    // there), and the spot where it did: the walk goes back there before it goes on, since the
    // straight line from where the wait took the hero may cross a ramp's edge or a drop.
    bool offWay_ = false;
    int wayX_ = 0, wayY_ = 0;
    void leaveWay(const Player& p);
    // One frame of a walk: back to the way first if the hero left it.
    bool walkOn(const Player& p, const Goal& g);
    // One frame of the walk back to the spot the hero left its way at; false once there (or
    // given up, or the way was never left).
    bool backToWay(const Player& p);
    // Whether the hero stands within `held` of one edge of the view, where each hero is held,
    // and `partner` within `by` of the other.
    static bool heldApartFrom(const Player& p, const Player& partner, int held, int by);
    // Held at the view's edge by a partner walled in at its far edge: back to the partner first.
    bool backToPartner(const Player& p);
    bool backToPartner_ = false;
    int makeWayUntil_ = 0;  // the frame until which this hero walks back to its partner to free the view
    // The way round the ground gives to the partner: counted when `count`, and again once the
    // partner has moved on from the spot it was counted to.
    void wayToPartner(const Player& partner, bool count);
    // Steps over the floor's 8-pixel cells from each cell to the one at (x, y), walking as a hero
    // walks (up no higher step than its feet take, down no deeper drop than it lives through),
    // -1 where no walk leads there; cell (column, row) at column + row * X_ZTile.
    static std::vector<int> stepsTo(int x, int y);
    // The same up and down no step higher than a hop takes: only ways that lead back the same way.
    static std::vector<int> hopStepsTo(int x, int y);
    // Whether a walk held below its spot, with no way up to it, has passed it: the way goes on
    // down on the ground the hero stands on.
    bool passedBelow(const Player& p, const Goal& g) const;
    // The cell `cells` steps further along the walk counted in climb_ from `cell`.
    int routeAhead(int cell, int cells) const { return routeOn(climb_, cell, cells); }
    // The same along any walk counted by stepsTo.
    static int routeOn(const std::vector<int>& steps, int cell, int cells);
    // Counts the way round to (x, y) into climb_.
    void climbTo(int x, int y);
    // Steers one frame along climb_; false where it has none, or is within `straight` steps of
    // its end (those are the straight walk's).
    bool goRound(const Player& p, int straight = 3);
    std::vector<int> climb_;  // the way round to a spot above the hero, while it takes it
    // Whether the straight line to (toX, toY), reached within `near`, steps off the hero's floor
    // onto ground from where the way there is much longer than from here (or none leads): a drop
    // the way does not take.
    bool dropsOffTheWay(const Player& p, int toX, int toY, int near);
    std::vector<int> walkSteps_;  // stepsTo the spot, counted once per spot
    int walkStepsX_ = -1, walkStepsY_ = -1;
    // The foe chased, the nearest the chase has come to it and the frames since it came nearer.
    const Realactor* chased_ = nullptr;
    int chaseBest_ = 0, chaseStill_ = 0;
    int climbX_ = 0, climbY_ = 0;
    // Stage 4's bananas, which no blow beats: one about to slide into the hero's feet (or be
    // walked into) is jumped, over its side; true while the jump lasts.
    bool overBanana(const Player& p);
    // Off the rows of a banana that will soon be at the hero's feet, to the spot near by that
    // keeps clear of every banana longest.
    bool offBananasRows(const Player& p);
    // Holds back a step into a banana's feet.
    void keepOffTheBananas(const Player& p);
    int bananaStepX_ = 0, bananaStepY_ = 0;
    int bananaStepUntil_ = 0;  // the frame the step off a banana's rows is given up at
    int bananaHop_ = 0;    // while the jump over a banana lasts: its side (-1 west, 1 east, 2 straight up)
    int bananaHopAt_ = 0;  // the frame it was jumped
    // The frames a pick has stood at its strike spot with something still lying at the spot.
    int pickStruck_ = 0;
};

}  // namespace autoplayer
