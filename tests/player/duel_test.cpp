// A lone hero without the words against one foe (or two) of a class set by hand on flat ground of
// stage 4: what it costs the hero to beat each class of the common foes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "enemies/bolts/bolt1.h"
#include "enemies/bolts/nut1.h"
#include "enemies/motors/condens.h"
#include "enemies/motors/motor.h"
#include "enemies/soldiers/disc1.h"
#include "enemies/soldiers/stander1.h"
#include "enemies/soldiers/tracer1.h"
#include "enemies/soldiers/trans1.h"
#include "engine/actors/process_lists.h"
#include "tests/player/alone_on_stage.h"
#include "tests/player/hero_pilot.h"

namespace {

// A foe class as the stages place it, made at (x, y) in slot `slot`.
struct FoeClass {
    const char* name;
    std::function<Realactor*(int x, int y, int slot)> make;
};

const std::vector<FoeClass>& foeClasses()
{
    static const std::vector<FoeClass> kClasses = {
        {"nut", [](int x, int y, int s) { return new Nut1(x, y, 128, 64, 40, 0, s); }},
        {"bolt", [](int x, int y, int s) { return new Bolt1(x, y, 192, 90, 40, 3, s); }},
        {"motor", [](int x, int y, int s) { return new Motor(x, y, 1, 1, 1, 60, 3, s, 0); }},
        {"motor1", [](int x, int y, int s) { return new Motor(x, y, 1, 1, 1, 60, 3, s, 1); }},
        {"brawler", [](int x, int y, int s) { return new Trans1(x, y, y - 40, y + 40, 1, 1, 40, 0, s, 0, 0, 0); }},
        {"brawler3", [](int x, int y, int s) { return new Trans1(x, y, y - 40, y + 40, 3, 1, 40, 3, s, 0, 0, 0); }},
        {"soldier", [](int x, int y, int s) { return new Stander1(x, y, 70, 32, 40, 0, s, 0); }},
        {"strong", [](int x, int y, int s) { return new Stander1(x, y, 70, 32, 40, 0, s, 1); }},
        {"disc", [](int x, int y, int s) { return new Disc1(x, y, 110, 40, 40, 0, s); }},
        {"tracer", [](int x, int y, int s) { return new Tracer1(x, y, 128, 64, 40, 0, s); }},
        {"capacitor", [](int x, int y, int s) { return new Condens(x, y, 0, 4, 2, 40, 3, s); }},
    };
    return kClasses;
}

// What one duel cost: whether the foes were beaten, the energy the hero lost on the way (each
// frame's loss summed, whatever it picked up), the part of it its own thunder took, the lives it
// lost and the frames it took.
struct Outcome {
    bool beaten = false;
    int lost = 0, thunder = 0, lives = 0, frames = 0;
};

// Duels of one kind summed over their draws, and their mean cost.
struct Tally {
    int draws = 0, beaten = 0, lost = 0, thunder = 0, lives = 0, frames = 0;
    void add(const Outcome& o)
    {
        ++draws;
        beaten += o.beaten;
        lost += o.lost;
        thunder += o.thunder;
        lives += o.lives;
        frames += o.frames;
    }
    void print(const std::string& what, const std::string& each = "") const
    {
        std::printf("%-26s beaten %2d/%d lost %5.1f (its thunder %4.1f) lives %2d frames %5d |%s\n", what.c_str(), beaten,
                    draws, double(lost) / draws, double(thunder) / draws, lives, frames / draws, each.c_str());
    }
};

// A foe of a class placed `dx` pixels along from the hero and `dy` rows off its row.
struct Placed {
    const FoeClass* c;
    int dx, dy;
};

const FoeClass& foeClass(const std::string& name)
{
    for (const FoeClass& c : foeClasses())
        if (name == c.name)
            return c;
    throw std::invalid_argument("no foe class " + name);
}

class Duel : public autoplayer::AloneOnStage {
protected:
    // Flat open ground in stage 4 (height 300 for 240 pixels either way and 64 rows either side).
    static constexpr int kX = 1256, kY = 264;

    // The hero at `level` on the flat ground, `count` foes of class `c` placed `apart` pixels east
    // of it (the second as far west), `rows` off its row, the game's random numbers drawn from
    // `seed`, for at most `frames` frames.
    Outcome duel(const FoeClass& c, int level, int count, unsigned seed, int apart = 80, int rows = 0,
                 int frames = 4000)
    {
        std::vector<Placed> foes;
        for (int i = 0; i < count; ++i)
            foes.push_back({&c, i % 2 == 0 ? apart : -apart, rows + 4 * i});
        return duel(foes, level, seed, frames);
    }

    // The same against foes placed one by one.
    Outcome duel(const std::vector<Placed>& foes, int level, unsigned seed, int frames)
    {
        standAt(4, kX, kY, {}, level);
        // A pilot and a clock of the duel's own: nothing a duel before left in them plays on.
        autoplayer::KeyClock keys;
        autoplayer::HeroPilot fighter{keys, 1};
        fighter.begin({autoplayer::fightOut("the duel")});
        fighter.typesWords(false);
        srand(seed);
        constexpr int kSlot = 40;
        for (size_t i = 0; i < foes.size(); ++i)
            EnemyList.addActor(foes[i].c->make(kX + foes[i].dx, kY + foes[i].dy, kSlot + static_cast<int>(i)));
        constexpr char kThunderAttack = 50;
        Outcome o;
        int energy = hero()->Energy, lives = *hero()->constants().lives;
        for (; o.frames < frames; ++o.frames) {
            step(fighter, keys);
            const Player* h = hero();
            if (!h)
                break;
            const int lost = std::max(0, energy - h->Energy);
            o.lost += lost;
            o.thunder += h->CurState == kThunderAttack ? lost : 0;
            energy = h->Energy;
            if (*h->constants().lives < lives) {
                ++o.lives;
                lives = *h->constants().lives;
            }
            bool standing = false;
            for (const Realactor* e = EnemyList.head; e && !standing; e = e->next)
                standing = e->HP > 0;
            if (!standing) {
                o.beaten = true;
                break;
            }
        }
        return o;
    }
};

// A class met at a level, and the most energy a hero beating it may lose.
struct Matchup {
    const char* what;
    const char* foe;
    int level, count, most;
};

void PrintTo(const Matchup& m, std::ostream* os) { *os << m.what; }

class DuelCost : public Duel, public ::testing::WithParamInterface<Matchup> {};

TEST_P(DuelCost, AHeroBeatsItLosingLittle)
{
    const Matchup& m = GetParam();
    const Outcome o = duel(foeClass(m.foe), m.level, m.count, 1);
    EXPECT_TRUE(o.beaten) << "after " << o.frames << " frames";
    EXPECT_LE(o.lost, m.most);
    EXPECT_EQ(o.lives, 0);
}

// A motor swings at a hero within its rows whenever it picks a move, from beyond a jab's reach.
INSTANTIATE_TEST_SUITE_P(
    Foes, DuelCost,
    ::testing::Values(Matchup{"AMotor", "motor", 2, 1, 8}, Matchup{"TwoMotors", "motor1", 2, 2, 16}),
    [](const ::testing::TestParamInfo<Matchup>& p) { return std::string(p.param.what); });

// The measurement, run by hand: per class, level and count, what beating it cost over eight
// draws (the foes placed 60 to 120 pixels off, on the hero's row and a little off it).
TEST_F(Duel, DISABLED_Costs)
{
    constexpr int kDraws = 8;
    for (const FoeClass& c : foeClasses())
        for (int level = 1; level <= 3; ++level)
            for (int count = 1; count <= 2; ++count) {
                Tally t;
                std::string each;
                for (int d = 0; d < kDraws; ++d) {
                    const Outcome o = duel(c, level, count, 1 + d * 7919u, 60 + 20 * (d % 4), d / 4 * 8);
                    t.add(o);
                    each += " " + std::to_string(o.lost) + (o.beaten ? "" : "!");
                }
                t.print(std::string(c.name) + " L" + std::to_string(level) + " x" + std::to_string(count), each);
            }
}

// The crowds a lone hero meets on its walks, measured as above, by hand: stage 3's band (two nuts,
// a bolt, a motor and two brawlers, which cost a lone hero at the second level a life or more
// where it walks up the band), and a pair of brawlers with a nut; and about as stage 4 sends
// them, its first wave (two brawlers, three soldiers and a motor) and a statue's wave (a
// brawler, two motors and a soldier), which cost a lone hero of the second level about a life
// and a half and one (level 3: 81 and 58 of its 108). Each foe is placed 70 to 145
// pixels off, by turns east and west, on rows up to 24 off the hero's, shifted with each draw.
TEST_F(Duel, DISABLED_CrowdCosts)
{
    constexpr int kDraws = 16, kFrames = 8000;
    const struct {
        const char* name;
        std::vector<const char*> foes;
    } kCrowds[] = {
        {"band", {"nut", "nut", "bolt", "motor", "brawler", "brawler"}},
        {"brawlers", {"brawler", "brawler", "nut"}},
        {"stage 4's first wave", {"brawler3", "brawler", "strong", "strong", "strong", "motor"}},
        {"a statue's wave", {"brawler", "motor", "motor", "strong"}},
    };
    for (const auto& crowd : kCrowds)
        for (int level = 1; level <= 3; ++level) {
            Tally t;
            for (int d = 0; d < kDraws; ++d) {
                std::vector<Placed> foes;
                for (int i = 0; i < static_cast<int>(crowd.foes.size()); ++i)
                    foes.push_back({&foeClass(crowd.foes[i]), (i % 2 == 0 ? 1 : -1) * (70 + 25 * (i / 2) + 10 * (d % 3)),
                                    -24 + 12 * ((i + d) % 5)});
                t.add(duel(foes, level, 1 + d * 7919u, kFrames));
            }
            t.print(std::string(crowd.name) + " L" + std::to_string(level));
        }
}

}  // namespace
