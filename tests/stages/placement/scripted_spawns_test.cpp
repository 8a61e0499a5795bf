// The enemies the stages' scenes and waves bring in at fixed places, on the built data set: each
// wave started where a player meets it, every enemy it brings is still on its list a while after
// it appears (the heroes standing by, nobody hits it). An enemy brought onto a floor it may not
// stand on is lost at once and the wave gives nothing.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/maps/zmap.h"
#include "scripts/stage0/arena_scene.h"
#include "scripts/stage0/capacitor_scene.h"
#include "scripts/stage1/stage1_keys.h"
#include "scripts/stage1/stage1_waves.h"
#include "scripts/stage2/gauntlet.h"
#include "scripts/stage2/stage2_keys.h"
#include "scripts/stage2/stage2_waves.h"
#include "scripts/stage3/bolt_commander.h"
#include "scripts/stage3/stage3_door.h"
#include "scripts/stage3/stage3_scenes.h"
#include "scripts/stage4/stage4_controls.h"
#include "scripts/stage6/stage6_controls.h"
#include "scripts/stage7/piano_keyboard.h"
#include "scripts/stage7/puzzle_answers.h"
#include "tests/bosses/boss3/boss3_fixture.h"
#include "tests/scripts/script_fixture.h"
#include "tests/stages/placement/census.h"

namespace {

struct SpawnCase {
    const char* name;
    int stage;
    int heroX, heroY;              // where hero 1 stands as the wave starts
    std::function<void()> start;   // puts the wave in its lists and meets its trigger
};
void PrintTo(const SpawnCase& c, std::ostream* os) { *os << c.name; }

// A stage-3 bolt squad's leader at (x, y), a hero coming up beside it.
SpawnCase boltSquad(const char* name, int x, int y)
{
    return {name, 3, x + 60, y, [x, y] { ControlList.addControl(new ControlSummonBoltCommander(x, y, 1, 2, 3, 4, 5)); }};
}

// A wave that comes once the view is at (viewX, viewY).
template <class Wave, class... Slots>
std::function<void()> waveInView(int viewX, int viewY, Slots... slots)
{
    return [=] {
        ControlList.addControl(new Wave(slots...));
        ViewX = viewX, ViewY = viewY;
    };
}

// Stage 7's keyboard with its tune just played: the pianos come back.
void pianoSolved()
{
    auto* keyboard = new ControlPianoKeyboard(1);
    for (int i = 0; i < ControlPianoKeyboard::HistoryLength; ++i)
        keyboard->History[ControlPianoKeyboard::HistoryLength - 1 - i] = stage7::PassData[i];
    keyboard->State = ControlPianoKeyboard::PIANO_LISTEN;
    EffectList.addActor(keyboard);
}

// The gauntlet's wave `phase` about to come: each wave brings its own mix to the same places.
void gauntletWave(char phase)
{
    auto* gauntlet = new Control2Stage2(11, 12, 13, 14);
    for (int slot = 11; slot <= 14; ++slot) EnemyInfo[slot].alive = 0;
    gauntlet->Phase = phase;
    gauntlet->Clock = 200;
    ControlList.addControl(gauntlet);
}

const SpawnCase kSpawns[] = {
    {"Stage0ArenaLanes", 0, 2900, 1150, [] { ControlList.addControl(new Control5Stage1(50, 51, 52, 53)); }},
    // Once its talk was heard the pair comes at once.
    {"Stage0CapacitorPair", 0, 3020, 960, [] {
         Stage1SAVE[28] = 1;
         Stage1SAVE[29] = 0;
         EffectList.addActor(new ControlEvent3(38, 39));
     }},
    {"Stage1FirstBrawler", 1, 700, 1120, [] { ControlList.addControl(new Control1Stage1(2)); }},
    {"Stage1Discs", 1, 950, 1150, [] { ControlList.addControl(new Control6Stage1(3)); }},
    {"Stage1DiscThenStanders", 1, 1800, 1130, [] { ControlList.addControl(new Control3Stage1(10, 11, 12)); }},
    // Its brawlers come once one stander is left.
    {"Stage1StandersThenBrawlers", 1, 2300, 1130, [] {
         ControlList.addControl(new Control4Stage1(13, 14, 15, 16, 17, 18));
         EnemyInfo[13].alive = EnemyInfo[14].alive = 0;
     }},
    // The key room's diodes drop in once the view is up in the room.
    {"Stage1KeyRoomDiodes", 1, 1000, 700, [] {
         ControlList.addControl(new ControlKey2Stage1(9, 24));
         ViewX = 840, ViewY = 200;
     }},
    // The lower hall's brawlers come once the view is down on the hall.
    {"Stage2LowerHall", 2, 600, 1240, [] {
         ControlList.addControl(new Control3Stage2(1, 2, 3));
         ViewX = 440, ViewY = 1170;
     }},
    {"Stage2GauntletDiscs", 2, 660, 960, [] { gauntletWave(Control2Stage2::GAUNTLET_WAVE1); }},
    {"Stage2GauntletStanders", 2, 660, 960, [] { gauntletWave(Control2Stage2::GAUNTLET_WAVE2); }},
    {"Stage2GauntletBrawlers", 2, 660, 960, [] { gauntletWave(Control2Stage2::GAUNTLET_WAVE3); }},
    {"Stage2GauntletMixed", 2, 660, 960, [] { gauntletWave(Control2Stage2::GAUNTLET_WAVE4); }},
    // The key room's pair comes once the view is up in the room.
    {"Stage2KeyRoomPair", 2, 1960, 930, [] { ControlList.addControl(new ControlKey1Stage2(6, 7)); }},
    {"Stage2ShoesGuards", 2, 250, 1240, [] { ControlList.addControl(new Control1Stage2(4, 5)); }},
    boltSquad("Stage3SquadAtStart", 250, 1100),
    boltSquad("Stage3SquadOnTheBelt", 397, 970),
    boltSquad("Stage3SquadBeforeTheGate", 1188, 1038),
    boltSquad("Stage3SquadAtTheGate", 1052, 890),
    boltSquad("Stage3SquadEast", 2170, 1064),
    boltSquad("Stage3SquadFarEast", 2360, 936),
    boltSquad("Stage3SquadNorthEast", 2058, 972),
    {"Stage3Ambush", 3, 1470, 900, [] { EffectList.addActor(new ControlEvent3_1(45, 50, 55)); }},
    {"Stage3Rescue", 3, 1160, 1080, [] { EffectList.addActor(new ControlEvent3_3(70, 71, 72)); }},
    {"Stage4FirstHall", 4, 600, 1300, waveInView<Control4Stage4>(440, 700)},
    {"Stage4FirstStatue", 4, 700, 1120, waveInView<Control6Stage4>(400, 300, 7, 10)},
    {"Stage4SecondStatue", 4, 420, 1130, waveInView<Control7Stage4>(300, 300, 11, 13)},
    {"Stage4TopStatue", 4, 760, 950, waveInView<Control9Stage4>(400, 100, 15)},
    {"Stage4StatueGuard", 4, 760, 2330, [] { ControlList.addControl(new Control10Stage4(20)); }},
    {"Stage6Mouse", 6, 650, 1600, waveInView<Stage6Control2>(400, 1400)},
    {"Stage6WalkBombs", 6, 1100, 1550, waveInView<Stage6Control4>(1000, 1100, 22, 26)},
    // The hero off the keyboard, so that no key it stands on adds a note after the tune.
    {"Stage7Pianos", 7, 1250, 930, pianoSolved},
};

// How long after it appears an enemy must still be there, and how long a wave may take to bring
// its enemies.
constexpr int StayFor = 100, BringWithin = 200;

class ScriptedSpawns : public scripttest::ScriptFixture, public ::testing::WithParamInterface<SpawnCase> {
protected:
    // The stage as built, its placed objects gone, hero 1 at the case's place.
    void enterAsBuilt(const SpawnCase& c)
    {
        boot();
        initKey1PType1();
        stagetest::buildHeroes(true, false);
        StartPoint = 7;
        enter(c.stage);
        stagetest::clearPlacedObjects();
        clearEnemyInfo();
        initCurStateFuncPTR();
        PlayerCPUPTR->initPosition(c.heroX, c.heroY);
        lookAt(c.heroX, c.heroY + PlayerCPUPTR->ViewOffsetY);
    }
};

// Watches the enemy lists a frame at a time: every enemy that comes within the first `bringFor`
// frames, and each of them that leaves again within StayFor frames of coming.
class SpawnWatch {
public:
    explicit SpawnWatch(int bringFor) : bringFor_(bringFor) {}

    void look(int frame)
    {
        const auto now = enemiesNow();
        for (auto s = seen_.begin(); s != seen_.end();) {
            const Realactor* there = nullptr;
            for (const Realactor* a : now)
                if (a == s->enemy) there = a;
            if (there != nullptr) {
                s->lastZ = there->Z;
                ++s;
                continue;
            }
            if (frame - s->frame < StayFor)
                lost_.push_back(s->name + " gone after " + std::to_string(frame - s->frame) + " frames at height " +
                                std::to_string(s->lastZ));
            s = seen_.erase(s);
        }
        for (const Realactor* a : now) {
            bool known = false;
            for (const Seen& s : seen_) known = known || s.enemy == a;
            if (known || frame >= bringFor_) continue;
            ++brought_;
            seen_.push_back({a, census::className(typeid(*a)) + " brought at (" + std::to_string(a->X) + ", " +
                                    std::to_string(a->Y) + ") on floor " + std::to_string(getZHeight(a->X, a->Y)),
                             frame, a->Z});
        }
    }
    void expectAllStayed() const
    {
        EXPECT_GT(brought_, 0) << "the wave brought no enemy";
        EXPECT_TRUE(lost_.empty()) << ::testing::PrintToString(lost_);
    }

private:
    struct Seen {
        const void* enemy;
        std::string name;
        int frame, lastZ;
    };
    static std::vector<const Realactor*> enemiesNow()
    {
        std::vector<const Realactor*> now;
        for (Realactor* a = EnemyList.head; a != nullptr; a = a->next) now.push_back(a);
        for (Realactor* a = Enemy2List.head; a != nullptr; a = a->next) now.push_back(a);
        return now;
    }
    int bringFor_;
    std::vector<Seen> seen_;
    std::vector<std::string> lost_;
    int brought_ = 0;
};

TEST_P(ScriptedSpawns, EveryEnemyAWaveBringsStays)
{
    const SpawnCase& c = GetParam();
    enterAsBuilt(c);
    c.start();
    SpawnWatch watch(BringWithin);
    for (int frame = 0; frame < BringWithin + StayFor; ++frame) {
        tick();
        watch.look(frame);
    }
    watch.expectAllStayed();
}

INSTANTIATE_TEST_SUITE_P(Waves, ScriptedSpawns, ::testing::ValuesIn(kSpawns),
                         [](const auto& info) { return std::string(info.param.name); });

// Boss stage 3's corridor drops its roaches as the view passes each stretch of it.
class CorridorRoaches : public boss3test::Boss3Fixture, public ::testing::WithParamInterface<int> {};

TEST_P(CorridorRoaches, EveryRoachAStretchDropsStays)
{
    const int viewX = GetParam();
    enterStage();
    PlayerCPUPTR->initPosition(viewX + 160, 250);
    SpawnWatch watch(BringWithin);
    for (int frame = 0; frame < BringWithin + StayFor; ++frame) {
        if (frame < BringWithin) ViewX = viewX;
        ASSERT_TRUE(playOn()) << frame;
        watch.look(frame);
    }
    watch.expectAllStayed();
}

// The view past the first stretch, past the second (both drop), past the third (all three).
INSTANTIATE_TEST_SUITE_P(Boss3, CorridorRoaches, ::testing::Values(140, 460, 900),
                         [](const auto& info) { return "View" + std::to_string(info.param); });

}  // namespace
