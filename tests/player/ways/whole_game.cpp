// The whole game's plan: the ways of each stretch of the game's order, joined where a stretch's
// last leg, only arrived in, is the first leg of the next; the one-player playthrough, which also
// saves, loses and loads the game and warps by the map; and the short run in which a second
// player joins on the pad.
#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>

#include "tests/fixtures/dataset/stages/dataset_scripts.h"
#include "tests/fixtures/dataset/stages/dataset_stage3.h"
#include "tests/fixtures/dataset/stages/dataset_stage4.h"
#include "tests/player/boss_foes.h"
#include "tests/player/game_player.h"

namespace autoplayer {

std::vector<LegPlan> wholeGamePlan(int heroes)
{
    std::vector<std::vector<LegPlan>> stretches = {
        // The heroes break stage 4's big rock on their way up to the cave, and take the life the
        // second statue leaves there (on the way back the cave-in has taken a third of their
        // energy, and the bananas trip a hero that stands at the rock).
        firstStagesPlan(heroes), middleStagesPlan(true, heroes, true), bossThreeToStageSevenPlan(),
        stageSevenToBossFourPlan(heroes == 1), lastStagesPlan(heroes == 1)};
    std::vector<LegPlan> plan;
    for (const std::vector<LegPlan>& stretch : stretches) {
        if (!plan.empty()) {
            // A stretch must start where the one before arrives: a plan with a gap would play
            // part of the game and stop there, short of the ending, as if that were all of it.
            if (!plan.back().goals.empty() || plan.back().index != stretch.front().index)
                throw std::logic_error(std::string("the whole game's plan breaks off after \"") + plan.back().name +
                                       "\": \"" + stretch.front().name + "\" does not start where it arrives");
            plan.pop_back();
        }
        plan.insert(plan.end(), stretch.begin(), stretch.end());
    }
    return plan;
}

namespace {

// The legs of `plan` by these names played without the words.
void withoutWords(std::vector<LegPlan>& plan, std::initializer_list<const char*> names)
{
    for (LegPlan& l : plan)
        for (const char* name : names)
            if (std::string(l.name) == name)
                l.words = false;
}

// The boss of leg `index` in `plan` fought without the words, read by `foes` as a player learns it.
void bossFairly(std::vector<LegPlan>& plan, int index, std::optional<playtest::Foe> (*foes)(int hero))
{
    for (LegPlan& l : plan)
        if (l.index == index) {
            l.words = false;
            for (Goal& g : l.goals)
                if (g.kind == Goal::Boss)
                    g.foes = foes;
        }
}

// The first leg of `plan` by this name (the plan's end when none is).
std::vector<LegPlan>::iterator legNamed(std::vector<LegPlan>& plan, const char* name)
{
    return std::find_if(plan.begin(), plan.end(), [name](const LegPlan& l) { return std::string(l.name) == name; });
}

// Past stage 0's island the heroes take what the corridor gives on purpose, where the walk past
// the foes often leaves it lying. The bar of energy first if the walk from the island cost any;
// then the shield, which keeps the hero unhurt on the rest of the corridor's walk; then the
// little figure that gives a life.
void takeTheCorridorsGifts(Leg& stage0)
{
    const auto pastIsland = goalNamed(stage0, "past the island");
    if (pastIsland != stage0.end())
        stage0.insert(pastIsland, {pickWhenLow(kStage0EnergyX, kStage0EnergyY, 100, "the corridor's bar of energy, when hurt"),
                                   pick(kStage0GodX, kStage0GodY, "the corridor's shield"),
                                   pick(kStage0LifeX, kStage0LifeY, "the figure that gives a life by the corridor")});
}

// The extra life on stage 1's band's lane lies just east of the shelf the old man's key lies on,
// and lower: from the shelf's edge a hero teeters short of it. It is taken from the east, on the
// lane's rise, on the way west to the key.
void takeTheLaneLife(Leg& stage1)
{
    const auto toTheKey = std::find_if(stage1.begin(), stage1.end(), [](const Goal& g) {
        return g.kind == Goal::Walk && g.x == fixtures::DatasetStage1OldMansKeyX - 18;
    });
    if (toTheKey != stage1.end())
        stage1.insert(toTheKey, pick(kStage1LifeX, kStage1LifeY, "the extra life east of the old man's key", -10));
}

// The band from stage 3's last gate reaches its south rows only west of the gate's yard, whose
// south edge is a drop: from the yard's corner the straight line to the band's flat part crosses
// it, and the way round the ground gives kept a lone hero to the yard's rows, the crowd's, all
// the way west, where the walk took 20 to 81 of its energy (5 to 39 on the south rows). It steps
// down onto them just west of the yard first. (Two heroes do not: a fight there drew them back
// into the crowd by the yard, where they lost lives at 2 of 16 shuffles.)
void downOntoTheBandsSouthRows(Leg& stage3)
{
    const int south = fixtures::DatasetSt3Ramps[2].area.y1 - 12;
    const auto westAlong = std::find_if(stage3.begin(), stage3.end(), [south](const Goal& g) {
        return g.kind == Goal::Walk && g.y == south && g.x < fixtures::DatasetSt3LastGateYard.x0;
    });
    if (westAlong != stage3.end()) {
        Goal down = *westAlong;
        down.x = fixtures::DatasetSt3LastGateYard.x0 - 10;
        down.what = "down onto the band's south rows";
        stage3.insert(westAlong, down);
    }
}

// Beside stage 3's extra life lie a store of power gloves and one of bombs: a lone hero takes them
// with the life, and keeps the gloves for boss 2.
void takeTheStoresByTheLife(Leg& stage3)
{
    const auto life = goalNamed(stage3, "the extra life");
    if (life != stage3.end())
        stage3.insert(std::next(life), {pick(kStage3GlovesX, kStage3GlovesY, "the power gloves by it"),
                                        pick(kStage3BombsX, kStage3BombsY, "the bombs by it")});
}

// A lone hero plays stage 3 without the words: down to the door's floor, round to the extra life
// and its stores and back, up the band into the yard, the ambush's squads and their leaders fought
// there, and after a leader knocked onto the band, up it into the yard again; the rescue, and the
// walk back down the band. Each walk along the band past the crowd that meets it there goes at a
// run. (Met at level 2, the crowd of nuts, brawlers, a motor and a bolt took a life on most walks
// that stopped for it, or that called the thunder on it: each thunder cost more than it took off
// the nuts.)
void pastTheBandsCrowdAtARun(LegPlan& stage3)
{
    for (Goal& g : stage3.goals)
        for (const char* what : {"east up the band to its flat part", "onto the yard's north edge", "west along it into the yard",
                                 "east along the yard's north edge", "onto the band's flat part",
                                 "west down the band to the condenser's way out"})
            if (std::string(g.what) == what)
                g.past = g.dash = true;
}

// Boss 2 is not won at level 2 (no fight of 48 draws, whatever the hero carries; gloved at level 3,
// 47 of 48): a lone hero still short of level 3 at stage 3's last gate turns on the band's foes,
// which come back on every visit, beyond the gate's yard, until their gems bring it there.
void upToLevelThreeOnTheBand(Leg& stage3)
{
    const auto acrossTheYard = goalNamed(stage3, "south-west across the last gate's yard");
    if (acrossTheYard != stage3.end())
        stage3.insert(std::next(acrossTheYard), huntUpTo(3, "the band's foes, for the gems of level 3"));
}

// From stage 4's low floor onto its card cells, east of it, and the game saved there. The cells
// lie by the floor's east edge, above ground no walk leads back up from: the walk south keeps
// well west of the edge (foes of the floor come at the hero from the west, and their blows knock
// it east), and steps east onto the cells at their row.
Leg fromTheLowFloorToSave()
{
    const fixtures::FloorRect& cells = fixtures::DatasetSt4CardCells;
    const int south = (cells.y0 + cells.y1) / 2, clear = fixtures::DatasetSt4BlockLane.x1 + 32;
    return {
        walkTo(clear, fixtures::DatasetSt4BlockFloor.y0 + 56, "east down the start ramp, along the first block's floor"),
        walkTo(clear, south, "south, east of the sunk block and well west of the floor's east edge"),
        walkTo((cells.x0 + cells.x1) / 2, south, "east onto the card cells"),
        useKey(kSaveCard, "the save-zone card"),
    };
}

// On the way back from boss 3 a lone hero saves the game on stage 4's card cells, east of the
// low floor: a game lost after it (at boss 2 or in the last stages) is loaded there rather than
// in stage 1. The save zone sets the hero down where a warp does, on the ring's ground, and the
// walk to stage 3 goes on from there.
void saveOnStage4sCardCells(std::vector<LegPlan>& plan)
{
    const auto leg = legNamed(plan, "stage 4 after boss 3");
    if (leg == plan.end())
        return;
    Leg& way = leg->goals;
    const auto westOfThePits = goalNamed(way, "west, clear of the two pits"), rampA = goalNamed(way, "to the top of ramp A");
    if (westOfThePits == way.end() || rampA == way.end())
        return;
    const Leg afterTheSave(rampA, way.end());
    way.erase(westOfThePits, way.end());
    const Leg save = fromTheLowFloorToSave();
    way.insert(way.end(), save.begin(), save.end());
    plan.insert(std::next(leg), LegPlan{"stage 4 after the save", leg->index, afterTheSave, false});
}

// A lone hero plays stage 4 from the warp's spot as a player who saves before its hard stretch:
// round the letter ring, down ramp A to the card cells and the game saved there; then from the
// save (which sets the hero down at the warp's spot again) up the stage's way from the foot of
// ramp B to the cave, its waves, the big rock and the ledge fought. A try that costs more than a
// life is given up and the save loaded.
std::vector<LegPlan> stage4FromASave(Leg::const_iterator rampB, Leg::const_iterator end)
{
    Leg ring = theLetterRing();
    const Leg down = downRampA();
    ring.insert(ring.end(), down.begin(), down.end());
    const Leg save = fromTheLowFloorToSave();
    ring.insert(ring.end(), save.begin(), save.end());
    LegPlan waves = {"stage 4, the waves", 7, Leg(rampB, end), false};
    waves.livesItMayCost = 1;
    return {{"stage 4 from the warp's spot", 7, ring, false}, waves};
}

// Stage 4's waves cost a hero of the second level some three lives, one of the third about half
// a life. A lone hero comes to them at the second level, some fifty gems short of the third, and
// gathers them where a fight costs it nothing: from stage 4's card cells the telephone card and
// the map take it to stage 1, whose foes without a slot are built again on every visit. Up the
// ramp from the card cells and over the wave floor, it beats those there and by the passage's
// foot (some five gems a round), then back onto the cells and the card again: to stage 1 for
// another round while it is still short of the third level, else back to stage 4.
std::vector<LegPlan> roundsForGems()
{
    constexpr int kRounds = 16;  // some eleven rounds bring it there
    // Up the ramp and over the wave floor as stage 1's own way goes.
    const Leg stage1 = firstStagesPlan()[1].goals;
    const Goal up = *goalNamed(stage1, "up the ramp"), over = *goalNamed(stage1, "over the wave floor");
    const fixtures::FloorRect& cells = fixtures::DatasetStage1CardCells;
    LegPlan round = {"stage 1, a round for gems",
                     3,
                     {
                         up,
                         huntUpTo(3, "the wave floor's foes, from the ramp's top"),
                         over,
                         huntUpTo(3, "the foes by the passage's foot"),
                         walkTo(up.x, up.y, "back west over it to the ramp's top"),
                         walkTo((cells.x0 + cells.x1) / 2, (cells.y0 + cells.y1) / 2, "down onto the card cells"),
                         useKey(kPhoneCard, "the telephone card"),
                     },
                     false};
    round.untilLevel = 3;
    return std::vector<LegPlan>(kRounds, round);
}

}  // namespace

std::vector<std::vector<LegPlan>> playthrough(int heroes)
{
    std::vector<LegPlan> whole = wholeGamePlan(heroes);
    // The heroes walk the last stage 7, from stage 6 to the shaft, without the words.
    const auto finalBoss = std::find_if(whole.begin(), whole.end(), [](const LegPlan& l) { return l.index == 15; });
    if (finalBoss != whole.begin() && finalBoss != whole.end())
        std::prev(finalBoss)->words = false;
    if (heroes == 2) {
        // Two heroes walk from boss 4's end to the special door past the foes, down the same
        // ramps' rows as one alone, from boss 3's end through stage 4 past its first wave as one
        // alone does, and from stage 3's last gate to boss 2 along the band's south rows. They
        // fight boss 4 without the words too, grown to level 2 on the way (below): heroes that
        // come to him still at level 1 lose the game there. They fight the final boss without the
        // words as well: he costs them one to four lives, which they bring now that the walks to
        // boss 2 cost them next to none and they take stage 3's extra life and the nook's bar.
        withoutWords(whole, {"stage 6 after boss 4", "stage 3 to boss 2", "stage 4 after boss 3", "the final boss"});
        bossFairly(whole, 13, playtest::bossFour);
        // And boss 1, by turns at level 1: one fights it alone while the other keeps off.
        bossFairly(whole, 5, playtest::bossOne);
        // And boss 3, at the level 2 that stages 3 and 4 bring them to: the machine costs them a
        // life at most shuffles, and the walk to boss 2 after it, on the energy it leaves them,
        // about as many again.
        bossFairly(whole, 8, playtest::bossThree);
        // They play stage 0 without them too. Its arena's lanes cost them a life or two at level
        // 1: they take the corridor's gifts on the way to it, and stage 1's extra life after it.
        withoutWords(whole, {"stage 0"});
        takeTheCorridorsGifts(whole.front().goals);
        for (LegPlan& l : whole)
            if (l.index == 3)
                takeTheLaneLife(l.goals);
        // Up to boss 3 the two heroes are mostly at level 1, where every blow tells: at one foe they
        // fight it by turns, the partner waiting out of reach.
        for (LegPlan& l : whole) {
            if (l.index == 8)
                break;
            l.inTurn = !l.words;
        }
        // Under the words they turn on the foes near their walks through stages 3 and 4 for their
        // gems, as one alone does: they share what drops, and both come out of boss 3 at level 2.
        for (LegPlan& l : whole)
            l.forGems = l.words && (l.index == 6 || l.index == 7);
        saveOnStage4sCardCells(whole);
        return {whole};
    }
    // Stage 0 by the island's way, as the game's order plays it (without the words), stage 1 to
    // the save-zone card, the game saved, and lost in stage 1's pit.
    std::vector<LegPlan> lost = saveAndGameOverPlan();
    lost.front() = whole.front();
    // A life lost in stage 0 is lost for the whole game (the save keeps the lives the hero has
    // at stage 1's save zone).
    takeTheCorridorsGifts(lost.front().goals);
    // Loaded at the title: stage 1 from the save's spot, and on through the game's order. The one
    // player passes the jump shoes by: the two players' run takes them.
    std::vector<LegPlan> loaded = {fromTheSavePlan().front()};
    // The hero alone plays stage 1 from the save without the words.
    loaded.front().words = false;
    Leg& stage1 = loaded.front().goals;
    stage1.erase(std::remove_if(stage1.begin(), stage1.end(),
                                [](const Goal& g) {
                                    return g.kind == Goal::Pick && g.x == kJumpShoesX && g.y == kJumpShoesY;
                                }),
                 stage1.end());
    takeTheLaneLife(stage1);
    // The gems its foes drop count only after the load (the save keeps the count it was made
    // with). At the ramp's top the hero fights what comes into view, or with none stands the
    // hunt's quiet spell; walked over after that, the floor is met by its foes on the way at most
    // shuffles, where the walk fights them, rather than outwalked. It levels up before boss 1
    // rather than during its end, whose gems the level-up's show would leave to break.
    const auto overTheWave = std::find_if(stage1.begin(), stage1.end(), [](const Goal& g) {
        return g.kind == Goal::Walk && std::string(g.what) == "over the wave floor";
    });
    if (overTheWave != stage1.end()) {
        // The jail's two guards, beaten the first time, leave a shower of gems by the cage that
        // breaks a while after: where they followed the hero over the floor and were beaten
        // behind it, the walk on up the passage left it lying, and the hero came to stage 2 a
        // level short. Once over the floor it beats them wherever they stand and takes the shower.
        const auto at = stage1.insert(overTheWave, hunt("the wave floor's foes, from the ramp's top")) + 2;
        stage1.insert(at, {beat(7, 8, "the jail's guards, for their gems"),
                           pick(kStage1GuardsGemX, kStage1GuardsGemY, "the guards' shower of gems")});
    }
    loaded.insert(loaded.end(), whole.begin() + 2, whole.end());
    // In stage 4 the telephone card is taken and used; the map takes the hero to stage 1 for its
    // rounds for gems, and then back to stage 4's warp spot at the ring ground's east end; from
    // there it goes by the letter ring, saves, and goes on by the stage's way from the foot of
    // ramp B, its waves still to fight.
    const auto stage4 = std::find_if(loaded.begin(), loaded.end(), [](const LegPlan& l) { return l.index == 7; });
    const auto rampB = stage4 == loaded.end() ? Leg::const_iterator{}
                                              : std::find_if(stage4->goals.begin(), stage4->goals.end(), [](const Goal& g) {
                                                    return g.x == fixtures::DatasetSt4RampB.x0 + 8 &&
                                                           g.y == fixtures::DatasetSt4RingGround.y0 + 20;
                                                });
    if (stage4 != loaded.end() && rampB != stage4->goals.end()) {
        std::vector<LegPlan> fromTheCard = roundsForGems();
        const std::vector<LegPlan> fromTheWarp = stage4FromASave(rampB, stage4->goals.cend());
        fromTheCard.insert(fromTheCard.end(), fromTheWarp.begin(), fromTheWarp.end());
        const auto at = loaded.erase(stage4);
        loaded.insert(loaded.insert(at, warpFromStage4Plan()[3]) + 1, fromTheCard.begin(), fromTheCard.end());
    }
    // One hero, with the lives the loaded save gives it, plays stage 2 by the way that keeps clear
    // of its capacitors and beats boss 1 without the words.
    std::replace_if(loaded.begin(), loaded.end(), [](const LegPlan& l) { return l.index == 4; }, stageTwoAsAPlayerPlaysIt());
    std::replace_if(loaded.begin(), loaded.end(), [](const LegPlan& l) { return l.index == 5; }, bossOneAsAPlayerFightsIt());
    // It plays stage 3, the event stage and stage 3 after it without them, walks from boss 3's end
    // through stage 4 and stage 3 to boss 2 and from boss 4's end to the special door without
    // them too, past the foes on the way, and fights the final boss alone without them.
    withoutWords(loaded, {"stage 3", "the event stage", "stage 3 after the event", "stage 4 after boss 3",
                          "stage 3 to boss 2", "stage 6 after boss 4", "the final boss"});
    if (const auto stage3 = legNamed(loaded, "stage 3"); stage3 != loaded.end()) {
        takeTheStoresByTheLife(stage3->goals);
        pastTheBandsCrowdAtARun(*stage3);
    }
    if (const auto toBoss2 = legNamed(loaded, "stage 3 to boss 2"); toBoss2 != loaded.end()) {
        downOntoTheBandsSouthRows(toBoss2->goals);
        upToLevelThreeOnTheBand(toBoss2->goals);
    }
    // It fights bosses 3, 2 and 4 without them too, each read as a player learns it: with the level
    // and lives it brings, the machine costs it a life at about every other shuffle; boss 2 it
    // fights at level 3, gloved with the gloves it kept.
    bossFairly(loaded, 8, playtest::bossThree);
    bossFairly(loaded, 9, playtest::bossTwo);
    bossFairly(loaded, 13, playtest::bossFour);
    // A try at boss 3, at the walk to boss 2 or at boss 2 that costs more than a life is given up
    // and the save loaded again (the one before stage 4's waves, or the one after boss 3), as a
    // player who has saved does: the lives kept are what boss 2 and the last stages are played on.
    for (LegPlan& l : loaded)
        if (l.index == 8 || l.index == 9 || std::string(l.name) == "stage 3 to boss 2")
            l.livesItMayCost = 1;
    saveOnStage4sCardCells(loaded);
    return {lost, loaded};
}

std::vector<std::vector<LegPlan>> padJoinPlaythrough()
{
    // A new game for one player; in stage 0 a second player joins by F4, on the pad, and both
    // play the stage out to its gate by the island, whose scene plays; stage 1 is only arrived in.
    LegPlan stage0 = firstStagesPlan().front();
    stage0.goals.insert(stage0.goals.begin() + 1, join("a second player joins"));
    const LegPlan stage1 = firstStagesPlan()[1];
    return {{stage0, {stage1.name, stage1.index, {}, stage1.words}}};
}

}  // namespace autoplayer
