/*
 * Steps the conveyor machine and its parts tick by tick and checks when each of them acts. The
 * fixture replaces the global chip maker with a function that logs its arguments in ChipCalls, so
 * the hatch's choices can be read without real chips. Tests of the whole machine put one
 * controller into EffectList, steer it through the view position and PauseFlag, and read back the
 * belt code it writes into the map. The belt, an eye and an arrow are also built alone and driven
 * directly through process().
 */
#include "objects/machines/conveyor.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/objects/machines/machine_fixture.h"

namespace {

using machine_test::kBase;
using machine_test::MachineTest;

// What the hatch asked the chip maker for.
struct ChipCall {
    int kind, x, y, range, chipArg, state, a, b, slot;
    // Lets a logged call be compared with an expected one in all nine arguments at once.
    bool operator==(const ChipCall&) const = default;
};
// A plain function used as chip maker cannot capture anything, so the log is global and SetUp must
// empty it.
std::vector<ChipCall> ChipCalls;

class ChipDouble : public Realactor {
public:
    char process() override { return 1; }
    void show() override {}
};

// Has to return a real new actor, because the belt puts the result into Enemy2List, where the
// rhythm test counts it.
Realactor* recordChip(int kind, int x, int y, int range, int chipArg, int state, int a, int b, int slot)
{
    ChipCalls.push_back({kind, x, y, range, chipArg, state, a, b, slot});
    return new ChipDouble;
}

constexpr int kMachineX = 500, kMachineY = 200;
constexpr int kBeltX = 440, kBeltY = 260;

class ConveyorTest : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        ChipCalls.clear();
        // The maker is a global that outlives the test, so the old one is kept here and put back
        // in TearDown.
        gameMaker_ = ConveyerChipMaker;
        ConveyerChipMaker = recordChip;
        // Stale codes under the belt, which the machine must clear when it is made.
        loadMap(120, 60, [](int, int) {
            fixtures::ZCell c = fixtures::flat_cell(kBase);
            c.convey1 = c.convey2 = 0x23;
            return c;
        });
    }
    void TearDown() override
    {
        ConveyerChipMaker = gameMaker_;
        MachineTest::TearDown();
    }
    ConveyerChipFactory gameMaker_ = nullptr;

    ConveyerController* addMachine(char makesChips = 1)
    {
        auto* m = new ConveyerController(kMachineX, kMachineY, 1716, 1090, 300, 2, makesChips, kBeltX, kBeltY, 3);
        EffectList.addActor(m);
        return m;
    }
    static void viewNear()
    {
        ViewX = kMachineX - 100;
        ViewY = kMachineY;
    }
    static void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            EffectList.processList();
    }
    // The cast keeps codes from 0x80 up positive, so that the masks and comparisons work on the
    // plain byte.
    static int beltCode() { return static_cast<unsigned char>(getAttrConvey(kBeltX + 8, kBeltY)); }
};

TEST_F(ConveyorTest, BeltCodeIsWrittenFromTheSeventySecondActiveTickOnly)
{
    addMachine();
    ViewX = 2000;
    ticks(300);
    // A result of 0 also shows that the stale 0x23 has been cleared.
    EXPECT_EQ(beltCode(), 0) << "a machine never near the view leaves its belt still";
    viewNear();
    // The 300 ticks spent out of view do not count towards the 72: after 71 in view the belt is
    // still, and the next one starts it.
    ticks(71);
    EXPECT_EQ(beltCode(), 0);
    ticks(1);
    EXPECT_NE(beltCode(), 0);
    EXPECT_EQ(beltCode() & 0xF0, 2 * 16);
    // Rewritten on every active tick after that.
    changeAttrConvey(kBeltX, kBeltY, 0, 0);
    ticks(1);
    EXPECT_NE(beltCode(), 0);
}

TEST_F(ConveyorTest, OnceAwakeItKeepsRunningThreeHundredPixelsFurtherLeft)
{
    ConveyerController* m = addMachine();
    ViewY = kMachineY;
    ViewX = kMachineX - 160;  // left of the first window
    ticks(5);
    EXPECT_EQ(m->StateCount, 0);
    viewNear();
    ticks(1);
    // Waking moves X from 500 to 200, and the window moves with it. From then on the machine runs
    // while ViewX lies strictly between 50 and 700, so the 340 that was too far left before is now
    // inside.
    EXPECT_EQ(m->X, kMachineX - 300);
    struct Case {
        int viewX;
        bool runs;
    } cases[] = {{kMachineX - 160, true}, {kMachineX - 449, true}, {kMachineX - 450, false},
                 {kMachineX + 199, true}, {kMachineX + 200, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewX);
        ViewX = c.viewX;
        int before = m->StateCount;
        ticks(1);
        EXPECT_EQ(m->StateCount - before, c.runs ? 1 : 0);
    }
}

TEST_F(ConveyorTest, PauseFreezesEyesArrowsChipsAndBeltCode)
{
    ConveyerController* m = addMachine();
    viewNear();
    // Long enough for the belt code to be written and for chips to come out; without chips the
    // comparison during the pause would prove little.
    ticks(400);
    ASSERT_FALSE(ChipCalls.empty());
    PauseFlag = 1;
    // The code is wiped by hand, so that one written during the pause would show.
    changeAttrConvey(kBeltX, kBeltY, 0, 0);
    const int eyeCount = m->Eye1->StateCount, eyeX = m->Eye2->X, arrowY = m->Arrows[0]->Y;
    const size_t chips = ChipCalls.size();
    ticks(200);
    EXPECT_EQ(m->Eye1->StateCount, eyeCount);
    EXPECT_EQ(m->Eye2->X, eyeX);
    EXPECT_EQ(m->Arrows[0]->Y, arrowY);
    EXPECT_EQ(ChipCalls.size(), chips);
    EXPECT_EQ(beltCode(), 0);
    PauseFlag = 0;
    ticks(1);
    EXPECT_NE(beltCode(), 0);
}

// The hatch's rhythm from two chip positions: the kind of each chip in turn and its arguments.
TEST_F(ConveyorTest, HatchSendsChipsInItsThirteenChipRhythm)
{
    // The zeros for x and y are overwritten by at() with the position under test.
    const ChipCall chip1{1, 0, 0, 180, 300, 11, 40, 4, 50}, strong{2, 0, 0, 100, 300, 10, 40, 4, 51},
        weak{2, 0, 0, 80, 300, 35, 40, 4, 0};
    auto at = [](ChipCall c, int x, int y) {
        c.x = x;
        c.y = y;
        return c;
    };
    struct Case {
        int chipX, chipY;
        // Both positions give the same pattern shifted: the strong chip comes 7 after chip 1, as
        // in 8 - 1 and 16 - 9, and each repeats after 13.
        std::vector<int> chip1s, strongs;  // 1-based positions among the first 30 chips
    } cases[] = {{1716, 1090, {1, 14, 27}, {8, 21}}, {517, 776, {9, 22}, {16, 29}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chipX);
        ChipCalls.clear();
        Enemy2List.delList();
        Conveyer belt(c.chipX, c.chipY, 0, 0, 300, 1);
        int firstAt = 0;
        for (int t = 1; ChipCalls.size() < 30; ++t) {
            belt.process();
            if (firstAt == 0 && !ChipCalls.empty())
                firstAt = t;
        }
        // The belt's count starts at the chip's X, and a chip comes out when the count modulo 80
        // is 10. From 1716, which leaves 36, that is count 1770 on tick 55; from 517 it is 570 on
        // tick 54.
        EXPECT_EQ((c.chipX + firstAt - 1) % 80, 10);
        for (int n = 1; n <= 30; ++n) {
            SCOPED_TRACE(n);
            bool isChip1 = std::find(c.chip1s.begin(), c.chip1s.end(), n) != c.chip1s.end();
            bool isStrong = std::find(c.strongs.begin(), c.strongs.end(), n) != c.strongs.end();
            ChipCall want = at(isChip1 ? chip1 : isStrong ? strong : weak, c.chipX, c.chipY);
            EXPECT_EQ(ChipCalls[static_cast<size_t>(n - 1)], want);
        }
        EXPECT_EQ(membersOf<ChipDouble>(Enemy2List).size(), 30u);
    }
    // Without a hatch nothing comes out and nothing counts.
    Conveyer shut(1716, 1090, 0, 0, 300, 0);
    ChipCalls.clear();
    for (int t = 0; t < 200; ++t)
        shut.process();
    EXPECT_TRUE(ChipCalls.empty());
    // Still the starting value taken from the chip's X.
    EXPECT_EQ(shut.StateCount, 1716);
}

TEST_F(ConveyorTest, EyeAimsThePupilTowardTheHero)
{
    constexpr int x0 = 200, y0 = 400;  // dy = |hero y - hero z + BaseHeight - y0| = |hero y - 100|
    struct Case {
        const char* name;
        int heroX, heroY;  // hero 1 unless noted
        bool fanOnly;
        // The pupil's offsets are written less 4 because it sits at (-4, -4) when there is nobody
        // to watch.
        int dx, dy;        // the pupil's place from the rest position
    } cases[] = {
        {"shallow, right", 300, 120, false, 9 - 4, 1 - 4},
        {"steep, left", 190, 160, false, -2 - 4, 8 - 4},
        {"diagonal", 230, 130, false, 7 - 4, 7 - 4},
        {"far below, straight", 200, 250, false, -1 - 4, 5 - 4},
        {"hero 1 absent, hero 2 watched", 300, 120, true, 9 - 4, 1 - 4},
        {"nobody in play", -1, 0, false, -4, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fakes::resetWorld();
        if (c.heroX >= 0) {
            if (c.fanOnly) {
                addFAN(c.heroX, c.heroY);
                // Hero 1's live flag alone must not hold the eye: with no object behind it, the
                // eye has to turn to hero 2.
                CPUIsLive = 1;  // in play but without an object
            } else {
                addCPU(c.heroX, c.heroY);
            }
        }
        MovingEYE eye(x0, y0, 0, 0, 0);
        eye.process();
        EXPECT_EQ(eye.X - x0, c.dx);
        EXPECT_EQ(eye.Y - y0, c.dy);
    }
}

TEST_F(ConveyorTest, EyeOpensForFortyTwoTicksThenWatchesAndBlinks)
{
    MovingEYE eye(200, 400, 0, 0, 0);
    const int opening[10] = {23, 23, 25, 25, 27, 27, 25, 25, 23, 23};
    for (int i = 0; i < 42; ++i) {
        ASSERT_EQ(eye.State, 2);
        eye.process();
        // The lid pattern repeats every ten ticks, so the 42 ticks hold four full rounds and two
        // ticks of a fifth.
        EXPECT_EQ(eye.Lid, opening[(10 + i) % 10]);
    }
    EXPECT_EQ(eye.State, 3);
    // Runs of equal lids from here: open, then a blink when the tick count's low byte wraps.
    std::vector<std::pair<int, int>> runs;
    // The first four runs take 245 + 3 + 5 + 2 = 255 ticks, so 260 reach into the fifth, whose
    // length is cut off and therefore not checked.
    for (int i = 0; i < 260; ++i) {
        eye.process();
        if (runs.empty() || runs.back().first != eye.Lid)
            runs.push_back({eye.Lid, 0});
        ++runs.back().second;
    }
    ASSERT_GE(runs.size(), 5u);
    EXPECT_EQ(runs[0], (std::pair{23, 245}));
    EXPECT_EQ(runs[1], (std::pair{25, 3}));
    EXPECT_EQ(runs[2], (std::pair{27, 5}));
    EXPECT_EQ(runs[3], (std::pair{25, 2}));
    EXPECT_EQ(runs[4].first, 23);
}

TEST_F(ConveyorTest, ArrowRidesTumblesAndRestarts)
{
    ConveyArrow arrow(100, 200, 60, 0, 2);
    std::vector<int> sprites;
    int ridden = 0;
    while (arrow.State == 1) {
        arrow.process();
        ++ridden;
    }
    EXPECT_EQ(ridden, 167);
    // The arrow moves one pixel every two ticks: 167 / 2 = 83, so it ends its ride at 183.
    EXPECT_EQ(arrow.X, 100 + 167 / 2);
    EXPECT_EQ(arrow.X - 100, arrow.Y - 200);  // down the belt's diagonal
    int hidden = 0;
    while (arrow.State == 2) {
        // Sprites are noted only when they change and only while the arrow is visible, which
        // leaves the tumble as a plain sequence.
        if (arrow.Visible && (sprites.empty() || sprites.back() != arrow.CurFrame))
            sprites.push_back(arrow.CurFrame);
        hidden += arrow.Visible ? 0 : 1;
        arrow.process();
    }
    EXPECT_EQ(sprites, (std::vector<int>{14, 15, 16, 17, 18, 19, 20, 21}));
    EXPECT_GT(hidden, 0);
    EXPECT_TRUE(arrow.Visible);
    EXPECT_EQ(arrow.X, 60);
    // The restart lies on the same diagonal: X went back 40 from 100 to 60, so Y goes back 40 from
    // 200.
    EXPECT_EQ(arrow.Y, 160);
}

TEST_F(ConveyorTest, MachineDrawsItsPartsAndFreesThemWithItself)
{
    addCPU(300, 200);
    ConveyerController* m = addMachine();
    viewNear();
    ticks(100);
    ASSERT_NE(m->Belt, nullptr);
    clearScreen();
    m->show();
    EXPECT_GT(touched(), 0);
    EffectList.delList();  // the parts go with it (the sanitizer build would see a leak)
}

}  // namespace
