// Each boss fought by the test player's fighter as a person fights it, with no word typed: one
// hero alone and two together, from the stage's start until it hands over to the next. Bosses 1
// and 5 are met at the levels the heroes come to them with; bosses 2, 3 and 4 at the lowest level
// the gems before them bring a hero to where the fighter wins them. Lives may be lost; the game
// must not be.
//
// The fights at every level are kept as disabled cases, a quick way to try a boss at a level:
// --gtest_also_run_disabled_tests --gtest_filter='DISABLED_Levels/Boss2Fairly*', with
// ZINDLE_FIGHT_SEED for other draws, ZINDLE_FIGHT_TRACE set for the view's x, the heroes and
// enemies (the diodes with a d) every ten frames and each blow a hero takes (what stood round it,
// boss 1's step count, and whether it was the other hero's), and ZINDLE_FIGHT_EVERY as well for
// every frame. ZINDLE_FIGHT_LIVES gives each hero the spare lives a whole run brings, and
// ZINDLE_FIGHT_ENERGY hero 1 the energy it brings (bosses 1, 2, 4 and 5).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "bosses/boss1.h"
#include "bosses/boss2/boss2_script.h"
#include "bosses/boss2/boss2_stage.h"
#include "bosses/boss2/motor_boss.h"
#include "bosses/boss3/laser_ports.h"
#include "enemies/drifters/diod.h"
#include "enemies/roaches/roach.h"
#include "enemies/enemy_info.h"
#include "engine/system/timer.h"
#include "heroes/hero_graphics.h"
#include "heroes/hero_levels.h"
#include "heroes/hits/hits.h"
#include "tests/bosses/boss3/boss3_fixture.h"
#include "tests/bosses/boss4/boss4_fixture.h"
#include "tests/bosses/boss5/boss5_fixture.h"
#include "tests/bosses/boss_fixture.h"
#include "tests/fixtures/dataset/bosses/dataset_boss4.h"
#include "tests/player/boss_foes.h"
#include "tests/player/fighter.h"
#include "tests/player/late_boss_foes.h"
#include "world/stage_state.h"
#include "world/stage_table.h"

namespace {

using playtest::Fighter;
using playtest::Foe;

std::optional<Foe> nowhere(int)
{
    return std::nullopt;
}

// What a fight cost: its frames, the lives the heroes lost and the energy they lost (the
// thunder's price included) in the lives they kept.
struct Tally {
    int frames = 0, livesLost = 0, energyLost = 0;
};

// Plays frame by frame while `step` goes on, at most `most` frames; hero n goes for `foeOf(n)`,
// else picks up what lies about, else walks toward `wayOf(n)`; with `thunder`, the heroes call the
// thunder where it reaches, as the whole game's fighter does against the last two bosses; with
// `shielded`, they type the invincibility word whenever it wears off, as the whole game's words
// legs do.
template <class Step, class FoeOf, class WayOf = decltype(&nowhere)>
Tally fightOut(int most, Step step, FoeOf foeOf, WayOf wayOf = &nowhere, bool thunder = false, bool shielded = false)
{
    Fighter f1(1), f2(2);
    f1.thunder = f2.thunder = thunder;
    f1.shielded = f2.shielded = shielded;
    Tally t;
    int lives[3] = {}, energy[3] = {}, pending[3] = {};
    static const bool trace = std::getenv("ZINDLE_FIGHT_TRACE") != nullptr;
    const auto look = [&](bool first) {
        for (int n : {1, 2}) {
            const Player* h = (n == 1 ? CPUIsLive : FANIsLive) ? heroByIndex(n) : nullptr;
            if (h == nullptr)
                continue;
            const int l = *h->constants().lives;
            if (!first && l < lives[n])
                t.livesLost += lives[n] - l;
            if (!first && h->Energy < energy[n] && l == lives[n]) {
                t.energyLost += energy[n] - h->Energy;
                if (trace) {
                    std::fprintf(stderr, "%5d hero%d loses %d at %d,%d st%d:", t.frames, n, energy[n] - h->Energy, h->X, h->Y, h->CurState);
                    for (const ActorProcesslist* list : {&EnemyList, &Enemy2List})
                        for (const Realactor* e = list->head; e; e = e->next)
                            std::fprintf(stderr, " [%s %d,%d,%d st%d t%d hp%d]", typeid(*e).name(), e->X - h->X,
                                         e->Y - h->Y, e->Z - h->Z, e->CurState, e->StateTime, e->HP);
                    // The final boss's missiles and thrown creatures, boss 3's beams (x off, row off).
                    for (const Effectactor* e = EffectList.head; e; e = e->next)
                        if (auto* m = dynamic_cast<const Miss*>(e))
                            std::fprintf(stderr, " [missile %d,%d,%d]", m->X - h->X, m->Y - h->Y, m->Z - h->Z);
                        else if (auto* z = dynamic_cast<const Zindle*>(e))
                            std::fprintf(stderr, " [creature %d,%d,%d]", z->X - h->X, z->Y - h->Y, z->Z - h->Z);
                        else if (auto* l = dynamic_cast<const Laser*>(e))
                            std::fprintf(stderr, " [beam %d,%d d%d]", l->X - h->X, l->BeamRow - h->Y, l->Dir);
                    std::fprintf(stderr, "\n");
                }
            }
            // A blow lands on the hero (its pending change drops at once; the bar follows a
            // point a frame, and a refill's change counts down a point a frame): the partner's own
            // blows are told apart, by the link a hit leaves (and the partner within a blow's reach).
            if (trace && !first && h->HP < pending[n] - (pending[n] > 0 ? 1 : 0)) {
                const Player* o = (3 - n == 1 ? CPUIsLive : FANIsLive) ? heroByIndex(3 - n) : nullptr;
                const bool byPartner = o && o->Partner == h && std::abs(o->X - h->X) < 50 && std::abs(o->Y - h->Y) < 16;
                std::fprintf(stderr, "%5d hero%d struck %d%s at %d,%d st%d:", t.frames, n, pending[n] - h->HP,
                             byPartner ? " by the other hero" : "", h->X, h->Y, h->NextState);
                for (const Realactor* e = EnemyList.head; e; e = e->next) {
                    std::fprintf(stderr, " [%s %d,%d st%d t%d", typeid(*e).name(), e->X - h->X, e->Y - h->Y,
                                 e->CurState, e->StateTime);
                    if (auto* b = dynamic_cast<const Boss1*>(e))
                        std::fprintf(stderr, " c%d", b->stepCount);
                    std::fprintf(stderr, "]");
                }
                if (o)
                    std::fprintf(stderr, " [hero%d %d,%d st%d]", 3 - n, o->X - h->X, o->Y - h->Y, o->CurState);
                std::fprintf(stderr, "\n");
            }
            lives[n] = l;
            energy[n] = h->Energy;
            pending[n] = h->HP;
        }
    };
    look(true);
    for (bool on = true; on && t.frames < most; ++t.frames) {
        f1.way = wayOf(1);
        f2.way = wayOf(2);
        f1.play(foeOf(1));
        f2.play(foeOf(2));
        on = step();
        look(false);
        if (trace && (t.frames % 10 == 0 || std::getenv("ZINDLE_FIGHT_EVERY"))) {
            std::fprintf(stderr, "%5d v%d", t.frames, ViewX);
            for (int n : {1, 2})
                if (const Player* h = (n == 1 ? CPUIsLive : FANIsLive) ? heroByIndex(n) : nullptr)
                    std::fprintf(stderr, " | hero%d %d,%d z%d st%d e%d", n, h->X, h->Y, h->Z - h->FloorHeight, h->CurState, h->Energy);
            for (const ActorProcesslist* list : {&EnemyList, &Enemy2List})
                for (const Realactor* e = list->head; e; e = e->next)
                    std::fprintf(stderr, " | %s%d,%d z%d st%d t%d hp%d", list == &Enemy2List ? "d" : "", e->X, e->Y,
                                 e->Z - e->FloorHeight, e->CurState, e->StateTime, e->HP);
            // Boss 3's beams (L), busy back ports (P) and coolers (C).
            for (const Effectactor* e = EffectList.head; e; e = e->next) {
                if (auto* l = dynamic_cast<const Laser*>(e))
                    std::fprintf(stderr, " | L%d,%d d%d", l->X, l->Y, l->Dir);
                if (auto* p = dynamic_cast<const LaserPortClient*>(e); p && p->State != 0 && p->Side == 1)
                    std::fprintf(stderr, " | P%d s%d k%d", p->X, p->State, p->Kind);
                // The final boss's missiles (M, with the hero each steers for) and creatures (Z).
                if (auto* m = dynamic_cast<const Miss*>(e))
                    std::fprintf(stderr, " | M%d,%d z%d h%d", m->X, m->Y, m->Z - BaseHeight, m->target);
                if (auto* z = dynamic_cast<const Zindle*>(e); z && z->state == 0)
                    std::fprintf(stderr, " | Z%d,%d", z->X, z->Y);
            }
            for (const Backactor* b = BackList.head; b; b = b->next)
                if (auto* c = dynamic_cast<const Cooler*>(b))
                    std::fprintf(stderr, " | C%d,%d e%d s%d b%d", c->X, c->Y, c->Energy, c->State, c->Blowing);
            std::fprintf(stderr, "\n");
        }
    }
    return t;
}

void record(const char* part, const Tally& t)
{
    const std::string p = part;
    ::testing::Test::RecordProperty(p + " frames", t.frames);
    ::testing::Test::RecordProperty(p + " lives lost", t.livesLost);
    ::testing::Test::RecordProperty(p + " energy lost", t.energyLost);
    if (std::getenv("ZINDLE_FIGHT_TRACE"))
        std::fprintf(stderr, "%s: %d frames, %d lives lost, %d energy lost\n", part, t.frames, t.livesLost,
                     t.energyLost);
}

// Each hero with the spare lives (ZINDLE_FIGHT_LIVES), and hero 1 with the energy
// (ZINDLE_FIGHT_ENERGY), a whole run brings to a boss, where they are set: a trial of the fight as
// the run meets it.
void broughtByARun()
{
    if (const char* lives = std::getenv("ZINDLE_FIGHT_LIVES")) {
        PlayerCPU::PlayerNumber = std::atoi(lives);
        if (FANIsLive)
            PlayerFAN::PlayerNumber = std::atoi(lives);
    }
    if (const char* energy = std::getenv("ZINDLE_FIGHT_ENERGY"))
        PlayerCPUPTR->Energy = std::atoi(energy);
}

// Hero 1 with the bombs, mines, power gloves, rocket punches and speed gloves (ZINDLE_FIGHT_ITEMS,
// counts with commas, the last ones left out where none) that a whole run's way picks up before
// the boss, put in its inventory as the pick-ups put them.
void carriedByARun()
{
    const char* items = std::getenv("ZINDLE_FIGHT_ITEMS");
    if (items == nullptr)
        return;
    int counts[5] = {};
    std::sscanf(items, "%d,%d,%d,%d,%d", &counts[0], &counts[1], &counts[2], &counts[3], &counts[4]);
    const char codes[5] = {playtest::kBombItem, playtest::kMineItem, playtest::kPowerGloveItem, playtest::kRocketPunchItem,
                           playtest::kSpeedGloveItem};
    for (int i = 0; i < 5; ++i)
        if (counts[i] > 0)
            PlayerCPUPTR->ItemScreen->addItem(codes[i], static_cast<int8_t>(counts[i]));
}

class Boss1Fairly : public bosstest::BossFixture, public ::testing::WithParamInterface<int> {};
// Two heroes at `level`, coming in `late` times 3 frames late (the boss's choices turn on where
// they stand when it thinks).
struct Together {
    int level, late;
};
class Boss1Together : public bosstest::BossFixture, public ::testing::WithParamInterface<Together> {};

TEST_P(Boss1Fairly, FallsToTheFighter)
{
    std::srand(1);  // the game's draws from one seed
    boot();
    bosstest::buildHeroes(true, GetParam() == 2);
    Stage2SAVE[41] = 1;
    enter();
    // Or from ZINDLE_FIGHT_SEED's draws, the hero coming in that many times 3 frames late (the
    // boss's choices turn on where the hero stands when it thinks), with the spare lives
    // (ZINDLE_FIGHT_LIVES) and energy (ZINDLE_FIGHT_ENERGY) a whole run brings here.
    if (const char* seed = std::getenv("ZINDLE_FIGHT_SEED")) {
        std::srand(static_cast<unsigned>(std::atoi(seed)));
        fightOut(3 * std::atoi(seed), [this] { return playOn(); }, nowhere);
    }
    broughtByARun();
    record("boss 1", fightOut(30000, [this] { return playOn(); }, playtest::bossOne));
    EXPECT_EQ(end(), BossPass::Leave);
    EXPECT_EQ(Stage2SAVE[41], 0);
}
INSTANTIATE_TEST_SUITE_P(TwoHeroes, Boss1Fairly, ::testing::Values(2));
INSTANTIATE_TEST_SUITE_P(OneHero, Boss1Fairly, ::testing::Values(1));

// Two heroes lose at most a life to boss 1, whenever they come in. At level 2 (the level one
// alone brings to it) they take it from behind together: taken from both sides, the one in front
// drew its blows and lost two. At level 1 (as two come to it) they take it by turns: one alone
// from behind, the other off at its side of the view, where the boss, going for the hero nearest
// it across, leaves it be; both at it, from both sides, they lost four lives to these draws.
TEST_P(Boss1Together, TwoHeroesLoseAtMostALife)
{
    const Together c = GetParam();
    std::srand(1);
    CurTimeCount = OldTimeCount = 0;
    boot();
    bosstest::buildHeroes(true, true, c.level);
    Stage2SAVE[41] = 1;
    enter();
    std::srand(static_cast<unsigned>(c.late));
    fightOut(3 * c.late, [this] { return playOn(); }, nowhere);
    const Tally t = fightOut(30000, [this] { return playOn(); }, playtest::bossOne);
    EXPECT_LE(t.livesLost, 1);
    EXPECT_EQ(end(), BossPass::Leave);
}
std::string togetherName(const ::testing::TestParamInfo<Together>& info)
{
    return "Level" + std::to_string(info.param.level) + "Late" + std::to_string(info.param.late);
}
INSTANTIATE_TEST_SUITE_P(FromBehind, Boss1Together, ::testing::Values(Together{2, 2}, Together{2, 3}), togetherName);
INSTANTIATE_TEST_SUITE_P(ByTurns, Boss1Together, ::testing::Values(Together{1, 7}, Together{1, 11}), togetherName);

// Boss 1's end drops a gem that rains a shower of some 30 gems round it when picked up, while its
// two soldiers are still about. The fighter, the boss beaten, throws a soldier it holds rather
// than knee it: kneeing one soldier after the other, a lone hero here took 4 of the gems (in whole
// runs, it let the shower's own gem break).
class Boss1Shower : public bosstest::BossFixture {};

TEST_F(Boss1Shower, ALoneHeroThrowsTheSoldiersItHoldsAndTakesTheGems)
{
    std::srand(1);
    CurTimeCount = OldTimeCount = 0;
    boot();
    bosstest::buildHeroes(true, false, 2);
    Stage2SAVE[41] = 1;
    enter();
    const auto boss = [] {
        for (Realactor* e = EnemyList.head; e != nullptr; e = e->next)
            if (auto* b = dynamic_cast<Boss1*>(e))
                return b;
        return static_cast<Boss1*>(nullptr);
    };
    // Through the talk, until both soldiers have come; then the boss beaten at a blow, as the
    // stage's own tests beat it.
    fightOut(3000, [&] { return playOn() && !(enemyInfoSlot(1)->alive && enemyInfoSlot(2)->alive); }, nowhere);
    ASSERT_TRUE(enemyInfoSlot(1)->alive && enemyInfoSlot(2)->alive);
    ASSERT_NE(boss(), nullptr);
    boss()->HP = 0;
    const int gems = PlayerCPUPTR->Gems, level = PlayerCPUPTR->Level;
    fightOut(6000, [this] { return playOn(); }, playtest::bossOne);
    EXPECT_EQ(end(), BossPass::Leave);
    ASSERT_EQ(PlayerCPUPTR->Level, level) << "a level-up starts the count of gems again";
    RecordProperty("gems", PlayerCPUPTR->Gems - gems);
    EXPECT_GE(PlayerCPUPTR->Gems - gems, 12) << "of the shower's 30";
}

// A trial of the bosses the heroes meet levelled: how many heroes, at which level, and the seed
// of the game's draws.
struct Trial {
    int heroes = 1, level = 1;
    unsigned seed = 1;
};
void PrintTo(const Trial& t, std::ostream* os)
{
    *os << t.heroes << " heroes at level " << t.level << ", seed " << t.seed;
}
std::string trialName(const ::testing::TestParamInfo<Trial>& info)
{
    const Trial& t = info.param;
    return std::to_string(t.heroes) + "HeroesAtLevel" + std::to_string(t.level) + "Seed" + std::to_string(t.seed);
}
// Every hero count and level with the draws of `seed`, or those of ZINDLE_FIGHT_SEED when set.
std::vector<Trial> everyLevel()
{
    const char* seed = std::getenv("ZINDLE_FIGHT_SEED");
    std::vector<Trial> trials;
    for (int heroes : {1, 2})
        for (int level = 1; level <= 5; ++level)
            trials.push_back({heroes, level, seed ? static_cast<unsigned>(std::atoi(seed)) : 1u});
    return trials;
}
// The same fight whatever ran before it in this program: the draws seeded and the timer's counts,
// which a boot leaves where the tests before left them, set back.
void sameStart(const Trial& t)
{
    std::srand(t.seed);
    CurTimeCount = OldTimeCount = 0;
}

// The script that runs boss 2's fight.
ControlMotorBoss* boss2Script()
{
    for (Effectactor* e = EffectList.head; e != nullptr; e = e->next)
        if (auto* s = dynamic_cast<ControlMotorBoss*>(e))
            return s;
    return nullptr;
}

class Boss2Fairly : public bosstest::BossFixture, public ::testing::WithParamInterface<Trial> {
protected:
    // Boss 2's arena, its key not yet taken, with hero 1 (and hero 2) at the trial's level.
    void enterArena(const Trial& t)
    {
        boot();
        bosstest::buildHeroes(true, t.heroes == 2, t.level);
        initCurStateFuncPTR();
        Stage3SAVE[7] = Stage3SAVE[16] = 1;
        enter(bossStageRow(2), loadBoss2Stage);
        sameStart(t);
    }
    // The boss set in `state` from its first tick, at x, y and height z.
    static MotorBoss* bossIn(char state, int x, int y, int z)
    {
        auto* b = dynamic_cast<MotorBoss*>(enemyInfoSlot(MotorBossSlot)->actor);
        if (b == nullptr)
            return nullptr;
        b->CurState = state;
        b->NextState = 0;
        b->StateTime = 0;
        b->X = x;
        b->Y = y;
        b->FixedX = x << 8;
        b->FixedY = y << 8;
        b->Z = z;
        return b;
    }
};

TEST_P(Boss2Fairly, FallsToTheFighter)
{
    const Trial t = GetParam();
    enterArena(t);
    broughtByARun();
    carriedByARun();
    int left = 360;
    record("boss 2", fightOut(120000, [&] {
        if (const auto* b = dynamic_cast<const MotorBoss*>(enemyInfoSlot(MotorBossSlot)->actor))
            left = std::min<int>(left, b->HP);
        return playOn();
    }, playtest::bossTwo));
    RecordProperty("boss 2 hit points left", left);
    EXPECT_EQ(end(), BossPass::Leave);
    EXPECT_EQ(Stage3SAVE[16], 0) << "the key was picked up";
}
INSTANTIATE_TEST_SUITE_P(Levelled, Boss2Fairly, ::testing::Values(Trial{1, 4}, Trial{2, 4}), trialName);
INSTANTIATE_TEST_SUITE_P(DISABLED_Levels, Boss2Fairly, ::testing::ValuesIn(everyLevel()), trialName);

// Two heroes at level 4 take the landed boss with the charged blow, each from its side. Their
// light blows drew its counter-attack at every seventh, and the diodes it leaves cost them three
// or four lives a fight.
TEST_F(Boss2Fairly, TwoHeroesTakeTheLandedBossWithTheChargedBlow)
{
    for (const unsigned seed : {2u, 3u}) {
        SCOPED_TRACE(seed);
        enterArena({2, 4, seed});
        const Tally t = fightOut(120000, [this] { return playOn(); }, playtest::bossTwo);
        EXPECT_LE(t.livesLost, 2);
        EXPECT_EQ(end(), BossPass::Leave);
        TearDown();
    }
}

// What a lone hero carries it uses by keys: the power glove put on by its quick key, which
// doubles the hero's blows, and a bomb taken in hand through the item bar, thrown where it bursts
// on the boss or its diodes.
TEST_F(Boss2Fairly, ALoneHeroPutsOnTheGloveAndThrowsItsBombs)
{
    enterArena({1, 2, 1});
    PlayerCPUPTR->ItemScreen->addItem(playtest::kPowerGloveItem, 2);
    PlayerCPUPTR->ItemScreen->addItem(playtest::kBombItem, 3);
    bool gloved = false;
    fightOut(6000, [&] {
        gloved = gloved || PlayerCPUPTR->PowerGloveTime > 0;
        return playOn() && !(gloved && PlayerCPUPTR->ItemScreen->getNumberItem(playtest::kBombItem) < 3);
    }, playtest::bossTwo);
    EXPECT_TRUE(gloved);
    EXPECT_LT(PlayerCPUPTR->ItemScreen->getNumberItem(playtest::kBombItem), 3) << "bombs thrown";
}

// Gloved all through the fight, a lone hero's blows fell the boss before the diodes it drops
// crowd the arena: at level 3, with a run's bombs and two spare lives, the draws that beat the
// hero holding one glove (it runs out early on) fall to it holding the eight it kept for boss 2,
// without a life lost.
TEST_F(Boss2Fairly, ALoneHeroGlovedAllThroughWinsWhereOneGloveLoses)
{
    struct Case {
        int gloves;
        bool won;
    };
    for (const Case c : {Case{1, false}, Case{8, true}}) {
        SCOPED_TRACE(c.gloves);
        enterArena({1, 3, 16});
        PlayerCPU::PlayerNumber = 2;
        PlayerCPUPTR->ItemScreen->addItem(playtest::kBombItem, 20);
        PlayerCPUPTR->ItemScreen->addItem(playtest::kPowerGloveItem, static_cast<int8_t>(c.gloves));
        const Tally t = fightOut(120000, [this] { return playOn(); }, playtest::bossTwo);
        EXPECT_EQ(end() == BossPass::Leave, c.won);
        if (c.won) {
            EXPECT_EQ(t.livesLost, 0);
        }
        TearDown();
    }
}

// A lone hero with bombs in its bag still charges its blow at the boss coming down to the ground
// (its heaviest blow: the fewer blows, the fewer counter-attacks and their diodes), and throws
// the bombs only from where it stands. While it kept them for a throw from a bomb's flight off
// the boss, it charged no blow as long as one was left.
TEST_F(Boss2Fairly, ALoneHeroWithBombsLeftChargesAtTheLandedBoss)
{
    enterArena({1, 3, 1});
    PlayerCPUPTR->ItemScreen->addItem(playtest::kBombItem, 12);
    // The fight's start, then the boss set coming down from a hover a step off the hero, nearer
    // than a bomb flies.
    fightOut(3000, [this] { return playOn() && boss2Script()->step < 7; }, nowhere);
    fightOut(60, [this] { return playOn(); }, nowhere);
    constexpr char kComingDown = 6, kPowering = 9;
    const Player& h = *PlayerCPUPTR;
    ASSERT_NE(bossIn(kComingDown, h.X + 60, h.Y, h.FloorHeight + 80), nullptr);
    bool charging = false;
    fightOut(200, [&] {
        charging = charging || PlayerCPUPTR->CurState == kPowering;
        return playOn() && !charging;
    }, playtest::bossTwo);
    EXPECT_TRUE(charging);
    EXPECT_GT(PlayerCPUPTR->ItemScreen->getNumberItem(playtest::kBombItem), 0);
}

// The boss chasing a lone hero in the air comes down from high over the floor a pixel a tick,
// following it across: the hero goes under it rather than stand waiting until it is in reach,
// a fixed mark for its diodes.
TEST_F(Boss2Fairly, ALoneHeroGoesUnderTheBossChasingItFromHighUp)
{
    enterArena({1, 3, 1});
    fightOut(3000, [this] { return playOn() && boss2Script()->step < 7; }, nowhere);
    const Player& h = *PlayerCPUPTR;
    constexpr char kChasing = 11;
    const MotorBoss* b = bossIn(kChasing, h.X + (h.X < 256 ? 120 : -120), h.Y, h.FloorHeight + 230);
    ASSERT_NE(b, nullptr);
    const int from = h.X;
    fightOut(60, [this] { return playOn(); }, playtest::bossTwo);
    ASSERT_EQ(b->CurState, kChasing);
    EXPECT_GT(std::abs(h.X - from), 30) << "the hero stood waiting";
    EXPECT_LT(std::abs(h.X - b->X), 90);
}

// A diode drifting at a lone hero along its row passes under a jump on the spot and touches the
// hero as it takes off again or lands: the hero jumps over one a little off, or away from one too
// near for that, and comes down clear of it. One drifting along the row the way the hero would
// jump over it, toward the boss, is where that jump comes down: the hero jumps where no diode's
// drift takes it. A purple one dashing at it from a row off comes 2 a tick: the hero is in the
// air before it is near.
TEST_F(Boss2Fairly, ALoneHeroJumpsClearOfADiodeOnItsRow)
{
    constexpr char kBlue = 2, kPurple = 1, kAsMade = 0, kDash = 6, kDrift = 30;
    struct Case {
        int off, rowOff;
        char colour, state;
        int stepX, stepY;  // 8.8 a tick
        int bossSide;
    };
    for (const Case c : {Case{34, 0, kBlue, kAsMade, 0, 0, -1}, Case{-34, 0, kBlue, kAsMade, 0, 0, 1},
                         Case{24, 0, kBlue, kAsMade, 0, 0, -1}, Case{34, 0, kBlue, kDrift, 128, 0, 1},
                         Case{-34, 0, kBlue, kDrift, -128, 0, -1}, Case{60, -8, kPurple, kDash, -500, 160, -1},
                         Case{-60, -8, kPurple, kDash, 500, 160, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.off << " across, " << c.rowOff << " rows, state " << int(c.state));
        enterArena({1, 3, 1});
        fightOut(3000, [this] { return playOn() && boss2Script()->step < 7; }, nowhere);
        Player& h = *PlayerCPUPTR;
        // The hero a step into the arena, on level floor either side.
        h.X = 160;
        h.FixedX = h.X << 8;
        for (int x = h.X - 90; x <= h.X + 90; x += 4)
            ASSERT_EQ(getZHeight(x, h.Y), h.FloorHeight) << x;
        fightOut(2, [this] { return playOn(); }, nowhere);
        // The boss waits for its propeller, far off the hero.
        auto* b = dynamic_cast<MotorBoss*>(enemyInfoSlot(MotorBossSlot)->actor);
        ASSERT_NE(b, nullptr);
        constexpr char kWaitingForThePropeller = 103;
        b->CurState = kWaitingForThePropeller;
        b->NextState = 0;
        b->StateTime = 0;
        b->X = h.X + c.bossSide * 150;
        b->FixedX = b->X << 8;
        Diod* d = makeDiod(c.colour, h.X + c.off, h.Y + c.rowOff, 0, 1);
        ASSERT_NE(d, nullptr);
        if (c.state != kAsMade) {
            d->CurState = c.state;
            d->WalkSpeedX = c.stepX;
            d->WalkSpeedY = c.stepY;
            if (auto* dasher = dynamic_cast<DashingDiod*>(d)) {
                dasher->DashX = h.X;
                dasher->DashY = h.Y;
            }
        }
        Enemy2List.addActor(d);
        const int energy = h.Energy;
        fightOut(90, [this] { return playOn(); }, playtest::bossTwo);
        EXPECT_EQ(h.Energy, energy) << "touched at " << h.X << "," << h.Y;
        TearDown();
    }
}

// A blinking hero is out of the diodes' reach: they drift through it without bursting, and crowd
// round it. A lone hero in the invincibility word that still dodged them jumped on the spot over
// one after another and left the boss at the same hit points for 120,000 frames.
TEST_F(Boss2Fairly, ALoneHeroInTheShieldKeepsStrikingThroughItsDiodes)
{
    enterArena({1, 2, 1});
    record("boss 2", fightOut(8000, [this] { return playOn(); }, playtest::bossTwo, nowhere, false, true));
    auto* b = dynamic_cast<MotorBoss*>(enemyInfoSlot(MotorBossSlot)->actor);
    ASSERT_NE(b, nullptr);
    EXPECT_LE(b->HP, 320);
}

// Hero 2 left alone once hero 1 is out of the game, in the invincibility word as the two-hero run
// meets boss 2. Its standing jump kick rises only as high as a plain jump (hero 1's as high as a
// high jump), short of the boss hovering 70 over its feet: it stalled for 120,000 frames with the
// boss at about 230 of its 360 while it kicked at the hovering boss from the ground.
TEST_F(Boss2Fairly, HeroTwoLeftAloneInTheShieldWins)
{
    enterArena({2, 2, 1});
    fightOut(50, [this] { return playOn(); }, playtest::bossTwo);
    PlayerCPU::PlayerNumber = 0;
    PlayerCPUPTR->Energy = 0;
    hero_hits::startDeathBounce(*PlayerCPUPTR);
    record("boss 2", fightOut(120000, [this] { return playOn(); }, playtest::bossTwo, nowhere, false, true));
    EXPECT_EQ(CPUIsLive, 0) << "hero 1 is out of the game";
    EXPECT_EQ(end(), BossPass::Leave);
}

// Boss 2's end drops a gem that rains a shower of 27 gems round it when picked up. They lie too
// short a while for a pick-up at a time unless the walks between them are short: the fighter,
// with the boss beaten, takes nearly all of them, and the key, and the stage hands over.
class Boss2Shower : public bosstest::BossFixture, public ::testing::WithParamInterface<int> {};

TEST_P(Boss2Shower, NearlyAllItsGemsAreTakenAndTheKey)
{
    const int heroes = GetParam();
    boot();
    bosstest::buildHeroes(true, heroes == 2, 2);
    initCurStateFuncPTR();
    Stage3SAVE[7] = Stage3SAVE[16] = 1;
    enter(bossStageRow(2), loadBoss2Stage);
    sameStart({heroes, 2, 1});
    // The fight's start, then the boss beaten at a blow, as the stage's own tests beat it.
    fightOut(3000, [&] { return playOn() && boss2Script()->step < 7; }, nowhere);
    auto* b = dynamic_cast<MotorBoss*>(enemyInfoSlot(MotorBossSlot)->actor);
    ASSERT_NE(b, nullptr);
    b->CurState = 14;
    b->StateTime = 0;
    b->HP = 0;
    b->setAttacked(6, static_cast<char>(b->Flip ^ 1), 0);
    const Tally t = fightOut(6000, [this] { return playOn(); }, playtest::bossTwo);
    record("the end", t);
    EXPECT_EQ(end(), BossPass::Leave);
    EXPECT_EQ(Stage3SAVE[16], 0) << "the key was picked up";
    const int gems = PlayerCPUPTR->Gems + (heroes == 2 ? PlayerFANPTR->Gems : 0);
    RecordProperty("gems", gems);
    EXPECT_GE(gems, heroes == 2 ? 26 : 24) << "of the shower's 27";
}
INSTANTIATE_TEST_SUITE_P(Heroes, Boss2Shower, ::testing::Values(1, 2));

class Boss3Fairly : public boss3test::Boss3Fixture, public ::testing::WithParamInterface<Trial> {};

TEST_P(Boss3Fairly, FallsToTheFighter)
{
    const Trial t = GetParam();
    enterStage(true, t.heroes == 2, false, t.level);
    sameStart(t);
    Stage3SAVE[6] = 1;
    record("boss 3", fightOut(60000, [this] { return playOn(); }, playtest::bossThree, playtest::eastToTheMachine));
    EXPECT_EQ(end(), BossPass::Leave);
}
INSTANTIATE_TEST_SUITE_P(Levelled, Boss3Fairly, ::testing::Values(Trial{1, 2}, Trial{1, 3}, Trial{2, 3}), trialName);
INSTANTIATE_TEST_SUITE_P(DISABLED_Levels, Boss3Fairly, ::testing::ValuesIn(everyLevel()), trialName);

// Two heroes at level 2, the level the whole run brings them to the machine at, leave the beams'
// rows as a gust nears and strike a cooler one at a time: staying in the gusts and both at one
// cooler, they lost 10 lives over these three draws.
TEST_F(Boss3Fairly, TwoHeroesAtLevelTwoKeepOutOfTheGustsAndOutOfOneColumn)
{
    int lost = 0;
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        enterStage(true, true, false, 2);
        sameStart({2, 2, seed});
        Stage3SAVE[6] = 1;
        lost += fightOut(60000, [this] { return playOn(); }, playtest::bossThree, playtest::eastToTheMachine).livesLost;
        EXPECT_EQ(end(), BossPass::Leave);
        TearDown();
    }
    EXPECT_LE(lost, 4);
}

// A lone hero at the corridor's east end, the view held there while a roach lives, with too
// little energy left for the thunder that reaches a roach beyond the view's edge: it backs off
// west and the roach that follows comes where it can be held. (It followed the roach up and down
// along the machine's barrier, neither striking the other, till a whole run's leg ran out of
// frames.)
TEST_F(Boss3Fairly, ALoneHeroShortOfTheThunderDrawsARoachOutFromBeyondTheEdge)
{
    struct Roaming {
        char waitClass, biteFlag;
    };
    constexpr int kSlot = 30, kFrames = 2000;
    for (const Roaming r : {Roaming{0, 0}, Roaming{0, 1}, Roaming{2, 0}, Roaming{2, 1}}) {
        SCOPED_TRACE(testing::Message() << "wait class " << int(r.waitClass) << ", bite flag " << int(r.biteFlag));
        enterStage(true, false, false, 2);
        sameStart({1, 2, 1});
        Stage3SAVE[6] = 1;
        PlayerCPUPTR->initPosition(1212, 281);
        ViewX = RightEndViewX = 928;
        auto* roach = new Roach(1241, 287, 300, r.waitClass, 1, kSlot, r.biteFlag);
        roach->HP = 16;
        EnemyList.addActor(roach);
        PlayerCPUPTR->Energy = 11;
        const ENEMYINFO* slot = enemyInfoSlot(kSlot);
        ASSERT_TRUE(slot && slot->alive);
        const Tally t = fightOut(kFrames, [&] { return playOn() && slot->alive; }, playtest::bossThree,
                                 playtest::eastToTheMachine);
        EXPECT_FALSE(slot->alive);
        EXPECT_EQ(t.livesLost, 0);
        TearDown();
    }
}

class Boss4Fairly : public boss4test::Boss4Test, public ::testing::WithParamInterface<Trial> {};
class Boss4Lone : public boss4test::Boss4Test {};

TEST_P(Boss4Fairly, FallsToTheFighter)
{
    const Trial t = GetParam();
    enterWith(true, t.heroes == 2, "", t.level);
    sameStart(t);
    broughtByARun();
    Stage1SAVE[15] = 1;
    Stage6SAVE[23] = 1;
    record("boss 4", fightOut(100000, [this] { return playOn(); }, playtest::bossFour, nowhere, true));
    EXPECT_EQ(end(), BossPass::Leave);
    EXPECT_EQ(Stage1SAVE[15], 0) << "the key was picked up";
}
INSTANTIATE_TEST_SUITE_P(Levelled, Boss4Fairly, ::testing::Values(Trial{1, 4}, Trial{2, 4}, Trial{1, 3}, Trial{2, 3}), trialName);
INSTANTIATE_TEST_SUITE_P(DISABLED_Levels, Boss4Fairly, ::testing::ValuesIn(everyLevel()), trialName);

// Back from hiding, boss 4 stands 40 behind a hero on its row and strikes its back on his 10th to
// 18th tick, too soon for a jump straight up to lift the hero's feet over his blow. A lone hero
// at level 2 jumps out of it drifting north of his row, which the blow's reach on the screen
// leaves lower: it lands unhurt, whichever way it faced.
TEST_F(Boss4Lone, JumpsOutOfHisBlowFromBehindUnhurt)
{
    enterWith(true, false, "", 2);
    EffectList.delList();
    // The play begun (its first pass moves everyone once) before the two are set in place.
    tick();
    for (const char facing : {0, 1}) {
        SCOPED_TRACE(facing == 0 ? "facing east" : "facing west");
        Player* h = placeHero(1, 300, 330);
        h->Flip = facing;
        h->CurState = 1;
        RuzidoziBoss& b = boss(facing == 0 ? 260 : 340, 330, 12);
        b.Flip = facing;
        b.Partner = h;
        b.HP = 500;
        sameStart({1, 2, 1});
        const int energy = h->Energy;
        const Tally t = fightOut(60, [this] { return playOn(); }, playtest::bossFour, nowhere, true);
        EXPECT_EQ(t.livesLost, 0);
        EXPECT_EQ(h->Energy, energy);
        EXPECT_NE(b.CurState, 12) << "his blow from behind is over";
    }
}

// Thrown down to no energy (a throw is the one blow that does not start his defeat), boss 4 gets
// up and fights on until another blow lands. A lone hero that left him be stood by while he
// fought on; it strikes him, and his defeat begins.
TEST_F(Boss4Lone, StrikesHimOnceMoreWhenAThrowLeftHimWithNoEnergy)
{
    constexpr char kStands = 1, kLying = 108;
    enterWith(true, false, "", 3);
    EffectList.delList();
    tick();
    Player* h = placeHero(1, 200, 330 + playtest::kBossFourRowOff + 1);
    RuzidoziBoss& b = boss(260, 330, kStands);
    b.Partner = h;
    b.HP = 0;
    sameStart({1, 3, 1});
    bool down = false;
    fightOut(900, [&] {
        down = down || b.CurState == kLying || b.defeated != 0;
        return !down && playOn();
    }, playtest::bossFour, nowhere, true);
    EXPECT_TRUE(down) << "he stands at " << b.X << ", " << b.Y << " in state " << int(b.CurState);
}

// Two heroes on one side of boss 4 (by the arena's west edge both take him from the west), 13
// rows south of him, where he chooses no blow against them: their blows, the jab that begins a
// charge and the charged blow, strike a partner in front as hard as him, and the one behind waits
// for its turn. Neither hero is struck, and he is.
TEST_F(Boss4Lone, TheHeroBehindItsPartnerHoldsItsBlows)
{
    enterWith(true, true, "", 2);
    EffectList.delList();
    tick();
    RuzidoziBoss& b = boss(90, 330, 1);
    b.HP = 500;
    Player* front = placeHero(1, 90 - 44, 330 + playtest::kBossFourRowOff + 1);
    Player* behind = placeHero(2, 90 - 70, 330 + playtest::kBossFourRowOff + 1);
    front->Flip = behind->Flip = 0;
    const int energy = front->Energy;
    sameStart({2, 2, 1});
    fightOut(900, [this] { return playOn(); }, playtest::bossFour, nowhere, true);
    EXPECT_EQ(front->Energy, energy);
    EXPECT_EQ(behind->Energy, energy);
    EXPECT_LT(b.HP, 500) << "the heroes' blows land on him";
}

// While hero 1 strikes boss 4, hero 2 waits well across from him, by turns, south-east of the
// field's pit here, where a hero that walks in never climbs out. With him a little north of the
// pit's rows, its spot lies just east of the pit on them: it goes there by a row clear of the pit.
// With him by the raised step north of the pit, every spot on its side or the other lies beyond
// the pit or on the step: it waits where it stands rather than walk to him over the pit.
TEST_F(Boss4Lone, TheWaitingHeroKeepsOutOfTheHollow)
{
    using namespace fixtures;
    const int eastOfThePit = DatasetBoss4PitEndX + 10 - playtest::kBossFourWaitX;
    const struct {
        int x, y, heroX, heroY;
    } cases[] = {
        {eastOfThePit, DatasetBoss4PitStepTop - 2, DatasetBoss4PitX - 26, DatasetBoss4PitStepBottom + 27},
        {400, DatasetBoss4StepTop + 12, 540, DatasetBoss4PitStepBottom + 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        enterWith(true, true, "", 2);
        EffectList.delList();
        tick();
        RuzidoziBoss& b = boss(c.x, c.y, 1);
        b.HP = 500;
        Player* one = placeHero(1, c.x - 44, c.y + playtest::kBossFourRowOff + 1);
        Player* two = placeHero(2, c.heroX, c.heroY);
        b.Partner = one;
        one->Flip = 0;
        one->CurState = two->CurState = 1;
        // The view follows the heroes, as it does once the intro has let them go.
        BS4stageViewFlag = 1;
        sameStart({2, 2, 1});
        int lowest = two->Z;
        fightOut(400, [&] {
            lowest = std::min(lowest, two->Z);
            return playOn();
        }, playtest::bossFour, nowhere, true);
        EXPECT_EQ(lowest, DatasetBoss4Ground) << "hero 2 at " << two->X << ", " << two->Y;
        EXPECT_GE(std::abs(two->X - b.X), playtest::kBossFourWaitX - 10) << "hero 2 waits across from him";
        TearDown();
    }
}

class Boss5Fairly : public boss5test::Boss5Test, public ::testing::WithParamInterface<int> {};

TEST_P(Boss5Fairly, FallsToTheFighterAndTheEndSceneFollows)
{
    std::srand(1);  // the game's draws from one seed
    enterWith(true, GetParam() == 2);
    beginIntro();
    fightOut(5000, [this] { return introTick() == 1 && introEnd() == OckPass::Go; }, playtest::nearestEnemy);
    ASSERT_EQ(introEnd(), OckPass::Done);
    beginFight();
    record("boss 5", fightOut(120000, [this] { return fightTick() == 1 && fightEnd() == BossPass::Go; }, playtest::finalBoss));
    ASSERT_EQ(fightEnd(), BossPass::Leave);
    beginOckEnd();
    OckPass pass = OckPass::Go;
    fightOut(20000, [&pass] { return (pass = ockEndPass()) == OckPass::Go; }, nowhere);
    EXPECT_EQ(pass, OckPass::Done);
}
INSTANTIATE_TEST_SUITE_P(DISABLED_Heroes, Boss5Fairly, ::testing::Values(1, 2));

// The final boss as the heroes come to it: at the special level the special room gives, fought as
// a player fights it, the thunder kept for the dash. The timer's counts are
// set back here, as a boot leaves them where the tests before left them, and the fight turns on
// their phase (two heroes won it after other tests and lose it from zero).
class Boss5AtTheSpecialLevel : public boss5test::Boss5Test, public ::testing::WithParamInterface<int> {
protected:
    // With `cpuOut`, hero 1 of the two is out of the game for good (its last life lost) and
    // hero 2 fights alone.
    void enterAtTheSpecialLevel(bool fan, bool cpuOut = false)
    {
        boot();
        // The same fight whatever ran before it in this program.
        CurTimeCount = OldTimeCount = 0;
        PlayerCPU::PlayPosition = 1;
        PlayerFAN::PlayPosition = 2;
        loadHeroGraphics(1, SpecialLevel);
        PlayerCPUPTR = new PlayerCPULevelSp(0, 0, 1);
        NextPlayerCPUPTR = PlayerCPUPTR;
        CPUIsLive = 1;
        PlayerCPU::PlayerNumber = 3;
        if (fan) {
            loadHeroGraphics(2, SpecialLevel);
            PlayerFANPTR = new PlayerFANLevelSp(0, 0, 1);
            NextPlayerFANPTR = PlayerFANPTR;
            FANIsLive = 1;
            PlayerFAN::PlayerNumber = 3;
        }
        PlayMODE = fan ? 2 : 1;
        initCurStateFuncPTR();
        bindKeyPresets();
        stagetest::loadAndInit(loadBossOckStage);
        if (cpuOut) {
            CPUIsLive = 0;
            PlayerCPU::PlayerNumber = 0;
        }
    }

    // The same, from one seed, and the boss's intro played out.
    void enterPastTheIntro(bool fan, bool cpuOut = false)
    {
        std::srand(1);
        enterAtTheSpecialLevel(fan, cpuOut);
        beginIntro();
        fightOut(5000, [this] { return introTick() == 1 && introEnd() == OckPass::Go; }, playtest::nearestEnemy);
        ASSERT_EQ(introEnd(), OckPass::Done);
    }
};

TEST_P(Boss5AtTheSpecialLevel, FallsToTheFighterAndTheEndSceneFollows)
{
    std::srand(1);  // the game's draws from one seed
    enterAtTheSpecialLevel(GetParam() == 2);
    // Or from ZINDLE_FIGHT_SEED's, after the stage's load has seeded them from the timer.
    if (const char* seed = std::getenv("ZINDLE_FIGHT_SEED"))
        std::srand(static_cast<unsigned>(std::atoi(seed)));
    beginIntro();
    fightOut(5000, [this] { return introTick() == 1 && introEnd() == OckPass::Go; }, playtest::nearestEnemy);
    ASSERT_EQ(introEnd(), OckPass::Done);
    // Or with the spare lives (ZINDLE_FIGHT_LIVES, 3 here by default) and the energy
    // (ZINDLE_FIGHT_ENERGY) a whole run brings the lone hero here with, fewer than a fresh start's,
    // and the items it carries (ZINDLE_FIGHT_ITEMS).
    broughtByARun();
    carriedByARun();
    beginFight();
    record("boss 5", fightOut(120000, [this] { return fightTick() == 1 && fightEnd() == BossPass::Go; }, playtest::finalBoss));
    ASSERT_EQ(fightEnd(), BossPass::Leave);
    beginOckEnd();
    OckPass pass = OckPass::Go;
    fightOut(20000, [&pass] { return (pass = ockEndPass()) == OckPass::Go; }, nowhere);
    EXPECT_EQ(pass, OckPass::Done);
}
INSTANTIATE_TEST_SUITE_P(TwoHeroes, Boss5AtTheSpecialLevel, ::testing::Values(2));
INSTANTIATE_TEST_SUITE_P(OneHero, Boss5AtTheSpecialLevel, ::testing::Values(1));

// Hero 2 left alone in a two-hero game, hero 1 out for good: its jab is shorter than hero 1's, and
// struck from where hero 1 stands it never reached the boss's body, which lost 10 a thunder and
// no more (the whole game's fight ran out of frames). Struck from 18 across, they take it down.
class Boss5SecondHeroLeftAlone : public Boss5AtTheSpecialLevel {};

TEST_F(Boss5SecondHeroLeftAlone, ItsBlowsReachTheBoss)
{
    ASSERT_NO_FATAL_FAILURE(enterPastTheIntro(true, true));
    beginFight();
    int lowest = BossOckPTR->HP;
    fightOut(1500, [&] {
        lowest = std::min<int>(lowest, BossOckPTR->HP);
        return fightTick() == 1 && fightEnd() == BossPass::Go;
    }, playtest::finalBoss);
    EXPECT_EQ(CPUIsLive, 0);
    EXPECT_LT(lowest, 200) << "of its 300";
}


// Beaten, the final boss hangs in the air a while before it falls: once the missiles it let go are
// gone, a lone hero uses up a mine (and bombs, as the time allows) east of the middle. None of it
// harms the hero, in the fight's last frames or in the end scene, and the mine lies away from
// where the scene puts the hero.
class Boss5Beaten : public Boss5AtTheSpecialLevel {};

TEST_F(Boss5Beaten, ALoneHeroLaysAMineAwayFromTheEndScenesSpotUnhurt)
{
    ASSERT_NO_FATAL_FAILURE(enterPastTheIntro(false));
    beginFight();
    Ocking& b = *BossOckPTR;
    Player& h = *PlayerCPUPTR;
    h.ItemScreen->addItem(playtest::kMineItem, 2);
    h.ItemScreen->addItem(playtest::kBombItem, 3);
    // On its second bar, a blow from its end.
    b.phase = 1;
    b.HP = 4;
    constexpr char kBeaten = 18;
    const auto missilesGone = [] {
        for (const Effectactor* e = EffectList.head; e != nullptr; e = e->next)
            if (dynamic_cast<const Miss*>(e) || dynamic_cast<const Zindle*>(e))
                return false;
        return true;
    };
    int energy = -1;
    fightOut(20000, [&] {
        if (b.CurState == kBeaten && energy < 0 && missilesGone())
            energy = h.Energy;
        return fightTick() == 1 && fightEnd() == BossPass::Go;
    }, playtest::finalBoss);
    ASSERT_EQ(fightEnd(), BossPass::Leave);
    ASSERT_GE(energy, 0) << "the boss was beaten";
    const ItemMine1* mine = nullptr;
    for (const Itemactor* i = ItemList.head; i != nullptr && mine == nullptr; i = i->next)
        mine = dynamic_cast<const ItemMine1*>(i);
    ASSERT_NE(mine, nullptr) << "a mine laid";
    EXPECT_GT(mine->X, OckCentreX) << "east of the middle, off the end scene's spot";
    beginOckEnd();
    OckPass pass = OckPass::Go;
    fightOut(20000, [&pass] { return (pass = ockEndPass()) == OckPass::Go; }, nowhere);
    EXPECT_EQ(pass, OckPass::Done);
    EXPECT_GE(h.Energy, energy) << "nothing of its own struck it";
}

// The throws' creatures a jump comes too late for: on the second bar the boss throws the moment
// it has lined up on a hero's row, a creature every dozen ticks, and a hero struck by one is still
// reeling when the next leaves the hand. The thunder's flash, which no blow gets through, is
// called for them; a creature still far enough off is jumped over, and none of it is met by a
// hero behind the boss.
class Boss5Throws : public Boss5AtTheSpecialLevel {};

TEST_F(Boss5Throws, TheThunderMeetsThoseTooNearToJump)
{
    ASSERT_NO_FATAL_FAILURE(enterPastTheIntro(false));
    Ocking& b = *BossOckPTR;
    Player& h = *PlayerCPUPTR;
    struct Case {
        const char* what;
        int state, time, phase, heroDx;  // heroDx: where the hero stands from the boss, who faces east
        bool thunder, jump;
    };
    const Case cases[] = {
        {"second bar, lining up, the hero in front", 9, 0, 1, 40, true, false},
        {"second bar, the throw just gone, the hero in front", 3, 45, 1, 40, true, false},
        {"second bar, lining up, the hero behind", 9, 0, 1, -40, false, false},
        {"first bar, lining up: the throw comes later", 9, 0, 0, 40, false, false},
        {"first bar, the throw due as a jump holds the hero high", 3, 30, 0, 40, false, true},
        {"first bar, the throw too near to jump", 3, 38, 0, 40, true, false},
    };
    for (const Case& c : cases) {
        b.CurState = static_cast<char>(c.state);
        b.StateTime = c.time;
        b.phase = static_cast<char>(c.phase);
        b.Flip = 0;
        h.X = b.X + c.heroDx;
        h.Y = b.Y;
        h.Z = b.Z;
        Foe f = playtest::foeAt(b);
        playtest::readFinalBoss(f, b, h);
        EXPECT_EQ(f.thunderNow, c.thunder) << c.what;
        EXPECT_EQ(f.quake, c.jump) << c.what;
    }
}

// The dash's wind-up with two heroes at the boss: met with the thunder, the flash sends the boss
// up into a volley of missiles that nearly all find a hero; struck by a blow it reels instead.
// Each hero in reach strikes it from its own row either side of it; one further off, or the dash
// already under way, still gets the thunder. Neither presses a blow with the jump of a hop.
TEST_F(Boss5Throws, TwoHeroesStrikeTheDashsWindUpFromTheirOwnRows)
{
    ASSERT_NO_FATAL_FAILURE(enterPastTheIntro(true));
    Ocking& b = *BossOckPTR;
    struct Case {
        const char* what;
        int hero, state, heroDx, heroDy;  // from the boss, who faces east
        bool open, thunder;
    };
    const Case cases[] = {
        {"hero 1 in reach north of it, winding up", 1, 10, 32, -10, true, false},
        {"hero 2 in reach south of it, winding up", 2, 10, 26, 10, true, false},
        {"hero 1 out of reach, winding up", 1, 10, 70, -10, false, true},
        {"hero 2 on its row, winding up", 2, 10, 26, 0, false, true},
        {"hero 1 in reach, dashing", 1, 11, 32, -10, false, true},
    };
    for (const Case& c : cases) {
        b.X = OckCentreX;
        b.Y = 150;
        b.CurState = static_cast<char>(c.state);
        b.StateTime = 2;
        b.Flip = 0;
        Player& h = *heroByIndex(c.hero);
        Player& other = *heroByIndex(3 - c.hero);
        h.X = b.X + c.heroDx;
        h.Y = b.Y + c.heroDy;
        h.Z = other.Z = b.Z;
        other.X = b.X - 100;
        other.Y = b.Y;
        const std::optional<Foe> f = playtest::finalBoss(c.hero);
        ASSERT_TRUE(f) << c.what;
        EXPECT_EQ(f->open, c.open) << c.what;
        EXPECT_EQ(f->thunderNow, c.thunder) << c.what;
        EXPECT_FALSE(f->thunderWorth) << c.what;
        if (c.open) {
            EXPECT_EQ(f->y, b.Y + (c.hero == 1 ? -playtest::kApartY : playtest::kApartY)) << c.what;
        }
    }
}

// Settling from its landing the boss is still up to 42 above the floor, coming down: two heroes
// met it with jump kicks, whose heavy blow sends it off at once into a volley of missiles, and the
// second hero struck from the first hero's distance, where its shorter jab falls short of the
// body. Both strike it from the ground, the second hero from 18 across.
TEST_F(Boss5Throws, TwoHeroesStrikeItAsItSettlesFromItsLanding)
{
    ASSERT_NO_FATAL_FAILURE(enterPastTheIntro(true));
    Ocking& b = *BossOckPTR;
    constexpr char kSettling = 7;
    b.CurState = kSettling;
    b.StateTime = 0;
    b.X = OckCentreX;
    b.Y = 150;
    for (int n : {1, 2}) {
        Player& h = *heroByIndex(n);
        h.X = b.X + (n == 1 ? -40 : 40);
        h.Y = b.Y;
        b.Z = h.Z + 42;
        const std::optional<Foe> f = playtest::finalBoss(n);
        ASSERT_TRUE(f) << "hero " << n;
        EXPECT_EQ(f->z, h.Z) << "hero " << n;
        if (n == 2) {
            EXPECT_EQ(f->strikeFrom, 18);
        }
    }
}

// On his second bar every flight lets go four missiles: a hero carrying the power glove and the
// speed glove puts both on as he comes down from his recharge, not while he hangs up there
// recharging, which would waste their time; alone, or the second of two heroes.
// Each case enters the stage once: the fixture frees one stage's session at its end.
class Boss5Gloves : public Boss5AtTheSpecialLevel {};

TEST_P(Boss5Gloves, AHeroPutsOnItsGlovesAsHeComesDownOnHisSecondBar)
{
    const bool two = GetParam() == 2;
    ASSERT_NO_FATAL_FAILURE(enterPastTheIntro(two));
    beginFight();
    Ocking& b = *BossOckPTR;
    Player& h = two ? static_cast<Player&>(*PlayerFANPTR) : *PlayerCPUPTR;
    h.ItemScreen->addItem(playtest::kPowerGloveItem, 1);
    h.ItemScreen->addItem(playtest::kSpeedGloveItem, 1);
    // A blow short of his first bar's end; a hit takes him there.
    b.HP = 40;
    b.setAttacked(1, 0, 50);
    constexpr char kRecharging = 12, kSettling = 7;
    bool onWhileUp = false;
    int settled = -1, frame = 0;
    fightOut(1500, [&] {
        const bool on = h.PowerGloveTime != 0 || h.SpeedGloveTime != 0;
        onWhileUp = onWhileUp || (on && b.CurState == kRecharging);
        if (settled < 0 && b.phase == 1 && b.CurState == kSettling)
            settled = frame;
        ++frame;
        return fightTick() == 1 && fightEnd() == BossPass::Go && (settled < 0 || frame < settled + 60);
    }, playtest::finalBoss);
    ASSERT_GE(settled, 0) << "he came down on his second bar; two heroes: " << two;
    EXPECT_FALSE(onWhileUp) << two;
    EXPECT_NE(h.PowerGloveTime, 0) << two;
    EXPECT_NE(h.SpeedGloveTime, 0) << two;
}

INSTANTIATE_TEST_SUITE_P(Heroes, Boss5Gloves, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& p) { return p.param == 1 ? "Alone" : "SecondOfTwo"; });

// A missile skimming in along the hero's row, a few ticks off, is met with the thunder's flash,
// which it passes through, for a third of its blow; but not where the flash would strike the
// boss on the ground, which sends him off into a fresh volley of missiles, nor for one still far
// enough off to be stepped away from.
class Boss5Missiles : public Boss5AtTheSpecialLevel {
protected:
    // No missile about, and the boss idling after a hit at the arena's middle on row 160, facing
    // east (flip 1) or west.
    static void idlingAfterAHit(Ocking& b, char flip)
    {
        constexpr char kIdleAfterAHit = 14;
        EffectList.delList();
        b.CurState = kIdleAfterAHit;
        b.StateTime = 0;
        b.Flip = flip;
        b.X = OckCentreX;
        b.Y = 160;
    }
};

TEST_F(Boss5Missiles, TheFlashMeetsOneAboutToStrikeUnlessItWouldReachTheBoss)
{
    ASSERT_NO_FATAL_FAILURE(enterPastTheIntro(false));
    Ocking& b = *BossOckPTR;
    Player& h = *PlayerCPUPTR;
    constexpr char kHovering = 8, kIdleAfterAHit = 14;
    struct Case {
        const char* what;
        char state;
        int bossDx, missileDx;  // the boss and the missile from the hero, across
        bool thunder;
    };
    const Case cases[] = {
        {"the boss up in the air, the missile at the hero's heels", kHovering, 40, -26, true},
        {"the boss up in the air, the missile still far off", kHovering, 40, -80, false},
        {"the boss on the ground in the flash's reach", kIdleAfterAHit, 40, -26, false},
        {"the boss on the ground beyond the flash's reach", kIdleAfterAHit, 200, -26, true},
    };
    for (const Case& c : cases) {
        EffectList.delList();
        h.X = OckCentreX;
        h.Y = 160;
        h.Z = h.FloorHeight;
        b.CurState = c.state;
        b.StateTime = 0;
        b.X = h.X + c.bossDx;
        b.Y = h.Y;
        b.Z = c.state == kHovering ? OckCruiseZ : h.Z;
        // Homing at full speed eastward, level with the hero's shins.
        auto* m = new Miss(h.X + c.missileDx, h.Y, h.Z + 10, 79, 39, 39, 1);
        m->state = 2;
        EffectList.addActor(m);
        Foe f = playtest::foeAt(b);
        playtest::readFinalBoss(f, b, h);
        EXPECT_EQ(f.thunderNow, c.thunder) << c.what;
    }
    EffectList.delList();
}

// A lone hero striking the boss on the ground stays in its combo, and the flash there would send
// him off into a fresh volley: a missile coming along its row within a few dozen ticks is met on
// a row a few off his, on the hero's side of him, which its blows still reach. One still far off
// leaves the hero where it is.
TEST_F(Boss5Missiles, ALoneHeroStrikingHimTakesAnotherRowFromOneComing)
{
    ASSERT_NO_FATAL_FAILURE(enterPastTheIntro(false));
    Ocking& b = *BossOckPTR;
    Player& h = *PlayerCPUPTR;
    struct Case {
        const char* what;
        int heroDy, missileDx;  // the hero off his row, the missile on his row behind the hero (0: none)
        int row;                // the row the hero takes, off his
    };
    const Case cases[] = {
        {"no missile", 0, 0, 0},
        {"a missile at the hero's back", 0, -60, playtest::kApartY},
        {"the hero north of him", -4, -60, -playtest::kApartY},
        {"the missile still far off", 0, -200, 0},
    };
    for (const Case& c : cases) {
        idlingAfterAHit(b, 1);
        h.X = b.X - playtest::kStrikeFrom;
        h.Y = b.Y + c.heroDy;
        h.Z = b.Z = h.FloorHeight;
        if (c.missileDx != 0) {
            // Homing at full speed eastward, level with the hero's shins.
            auto* m = new Miss(h.X + c.missileDx, b.Y, h.Z + 10, 79, 39, 39, 1);
            m->state = 2;
            EffectList.addActor(m);
        }
        Foe f = playtest::foeAt(b);
        playtest::readFinalBoss(f, b, h);
        EXPECT_TRUE(f.open) << c.what;
        EXPECT_EQ(f.y, b.Y + c.row) << c.what;
    }
    EffectList.delList();
}

// Two heroes striking him on the ground keep to their own rows either side of his; one with a
// missile coming along its row meets it on a row further out, which its blows still reach.
TEST_F(Boss5Missiles, TwoHeroesStrikingHimTakeARowFurtherOutFromOneComing)
{
    ASSERT_NO_FATAL_FAILURE(enterPastTheIntro(true));
    Ocking& b = *BossOckPTR;
    Player& h = *PlayerFANPTR;
    for (const bool coming : {false, true}) {
        idlingAfterAHit(b, 0);
        h.X = b.X + 18;
        h.Y = b.Y + playtest::kApartY;
        h.Z = b.Z = h.FloorHeight;
        if (coming) {
            // Homing at full speed on the second hero from near his row, level with its shins.
            auto* m = new Miss(h.X + 40, h.Y - 12, h.Z + 10, -79, 39, 39, 2);
            m->state = 2;
            EffectList.addActor(m);
        }
        const std::optional<playtest::Foe> f = playtest::finalBoss(2);
        ASSERT_TRUE(f.has_value());
        EXPECT_TRUE(f->open) << coming;
        EXPECT_EQ(f->y, b.Y + (coming ? playtest::kApartY + 4 : playtest::kApartY)) << coming;
    }
    EffectList.delList();
}

}  // namespace
