// The game from the logo on, as a player starts it, on the synthetic data set: the logo and the
// intro, the title, a new game with one hero or two, then the stages and bosses in the game's
// order. Each leg is left the way the game leaves it (a gate's target, a boss's end flags); the
// journey goes on as long as the next leg's screen is built, and ends with a confirmed quit
// back to the title.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "bosses/boss_stage.h"
#include "frontend/flow/game_start.h"
#include "frontend/flow/game_flow.h"
#include "frontend/flow/game_over.h"
#include "frontend/menus/hero_select.h"
#include "frontend/menus/key_selection.h"
#include "frontend/flow/logo_and_ending.h"
#include "frontend/menus/title_screen.h"
#include "heroes/player.h"
#include "platform/present/headless_presenter.h"
#include "scripts/special_room/special_room.h"
#include "scripts/stage3_event/event_stage.h"
#include "tests/frontend/game_journey_harness.h"
#include "tests/play/stage_machine.h"
#include "world/stage_state.h"
#include "world/stage_table.h"

namespace {

using journeytest::changedPixels;
using journeytest::picture;
using State = char (*)();

constexpr uint8_t kEnter = 28, kEsc = 1, kDown = 80;

// One leg of the journey: the stage entered through ProcessPTR[index], and how the game leaves it
// for ProcessPTR[next].
struct Leg {
    const char* name;
    int index;
    int next;
    std::function<void()> leave;
};

// A gate that the heroes have gone through: its target and its entry point.
std::function<void()> gate(char target, char entry)
{
    return [target, entry] {
        NextStage = target;
        StartPoint = entry;
    };
}

// The game's order of stages. The journey runs every leg whose screen and whose successor's
// screen are built; the first leg leading to a screen not built yet ends it with a quit. A row
// marked "still to come" gets its way out (null here) when its screen is built, and the legs
// after it then run as well.
const std::vector<Leg>& journey()
{
    static const std::vector<Leg> legs = {
        {"stage 0", 2, 3, gate(3, 0)},
        {"stage 1", 3, 4, gate(4, 0)},
        // The gate leads to boss 1 while the boss stands.
        {"stage 2", 4, 5, gate(5, 0)},
        // The boss's end script: the boss is down, on to stage 3.
        {"boss 1", 5, 6, [] {
             Stage2SAVE[41] = 0;
             NextStage = 6;
         }},
        // The door opened with key 62 asks for the event stage; the loop turns that into NextStage.
        {"stage 3", 6, 11, [] { ChangeStageToEvent = 1; }},

        // The meeting room's talk over: the event stage takes the heroes back to stage 3.
        {"stage-3 event", 11, 6, [] { EventOVERFlag = 1; }},
        {"stage 3 after the event", 6, 7, gate(7, 0)},
        // The cave door: boss 3, entered once.
        {"stage 4", 7, 8, [] {
             Stage4SAVE[11] = 0;
             NextStage = 8;
         }},
        {"boss 3", 8, 7, [] {
             NextStage = 7;
             Stage3SAVE[6] = 0;
             StartPoint = 3;
         }},
        {"stage 4 after boss 3", 7, 6, gate(6, 1)},
        {"stage 3 to boss 2", 6, 9, gate(9, 0)},
        {"boss 2", 9, 12, [] {
             BossStageOver = 1;
             Stage3SAVE[7] = 0;
         }},
        {"stage 7", 12, 10, gate(10, 0)},
        // The warp that stage 6's script gives (code 100) leads to boss 4.
        {"stage 6", 10, 13, [] { NextStage = 13; }},
        // The end script: boss 4 is beaten (no more warp to it), then back to stage 6.
        {"boss 4", 13, 10, [] {
             Stage6SAVE[23] = 0;
             Boss4StageOver = 1;
         }},
        // The special door behind boss 4 leads to the special room; its talk over, back to stage 6.
        {"stage 6 after boss 4", 10, 14, [] { ChangeStageToEvent = 1; }},
        // ---- Still to come: the special room's way out. Its end flag set alone brings the
        // heroes back to stage 6's entry 3, where they fall and die at once on the data set ----
        {"special room", 14, 10, nullptr},
        {"stage 6 after the special room", 10, 12, gate(12, 3)},
        // ---- Still to come: the final boss, which hands over to the ending ----
        {"stage 7 to the final boss", 12, 15, [] { NextStage = 15; }},
        {"final boss", 15, 0, nullptr},
    };
    return legs;
}

bool built(int index) { return index > 0 && index < ProcessStateCount && ProcessPTR[index] != nullptr; }

// What one leg showed.
struct LegReport {
    std::string name;
    int frames = 0;
    int firstViewChanged = 0;  // pixels of the first view unlike the loading picture
    uint64_t firstView = 0;    // its hash
    bool heroesAlive = true;   // every chosen hero in play in every frame
    State handedTo = nullptr;
};

struct Journey {
    std::vector<LegReport> legs;
    std::vector<State> frontEnd;   // the states before the first stage
    std::vector<State> afterQuit;  // the states between the last stage and the title
    State last = nullptr;         // where the journey stopped
};

constexpr int kLegFrames = 200;

class GameJourney : public journeytest::GameTest {
protected:
    State firstState() override { return loadLogo; }

    Journey play(bool twoPlayers)
    {
        Journey j;
        const std::vector<Leg>& legs = journey();
        size_t leg = 0;
        int step = 0;  // 0 outside a leg, 1 init next, 2 play next
        std::vector<uint8_t> loading;
        bool quitting = false;
        for (int guard = 0; guard < 200; ++guard) {
            const State s = MainProcessPTR;
            // The quit's way back, or a game over (whose screen would wait for keys): the end.
            if ((s == loadTitle && !j.legs.empty()) || s == gameOver)
                break;
            if (step == 0 && leg < legs.size() && s == ProcessPTR[legs[leg].index]) {
                j.legs.push_back({legs[leg].name});
                step = 1;
                const char r = s();
                loading = picture();
                if (r != 1)
                    break;
                continue;
            }
            if (step == 1) {
                step = 2;
                if (s() != 1)
                    break;
                continue;
            }
            if (step == 2) {
                const Leg& now = legs[leg];
                const bool goesOn = !quitting && now.leave && built(now.next) && leg + 1 < legs.size() &&
                                    built(legs[leg + 1].index);
                LegReport* report = &j.legs.back();
                ControlList.addControl(new stagetest::FrameProbe([&, report, goesOn, now, twoPlayers](int frame) {
                    report->frames = frame;
                    if (frame == 1) {
                        report->firstViewChanged = changedPixels(loading);
                        report->firstView = pc::frame_hash(pc::video_frame());
                    }
                    const bool alive = CPUIsLive == 1 && PlayerCPUPTR && (!twoPlayers || (FANIsLive == 1 && PlayerFANPTR));
                    report->heroesAlive = report->heroesAlive && alive;
                    if (frame != kLegFrames)
                        return;
                    if (goesOn) {
                        now.leave();
                    } else {
                        // The quit prompt, answered YES.
                        quitting = true;
                        clock_.tap(kEsc, 20, 30);
                        clock_.tap(kEnter, 300, 30);
                    }
                }));
                step = 0;
                ++leg;
                const char r = s();
                report->handedTo = MainProcessPTR;
                if (r != 1)
                    break;
                continue;
            }
            (j.legs.empty() ? j.frontEnd : j.afterQuit).push_back(s);
            if (s == playTitle)
                clock_.taps(2500, twoPlayers ? std::vector<uint8_t>{kDown, kEnter} : std::vector<uint8_t>{kEnter});
            else if (s == keySelectScreen1P || s == keySelectScreen2P)
                clock_.taps(1000, {kEnter});
            else if (s == playSelectScreen)
                clock_.taps(1500, {kEnter});
            if (s() != 1)
                break;
        }
        j.last = MainProcessPTR;
        return j;
    }
};

TEST_F(GameJourney, FromTheLogoThroughEveryBuiltStageWithOneHeroAndWithTwo)
{
    for (bool twoPlayers : {false, true}) {
        SCOPED_TRACE(twoPlayers ? "two players" : "one player");
        if (twoPlayers) {
            // The title again, as the quit left it.
            ASSERT_EQ(MainProcessPTR, loadTitle);
        }
        const Journey j = play(twoPlayers);

        const std::vector<State> frontEnd =
            twoPlayers ? std::vector<State>{loadTitle, playTitle, keySelectScreen2P, loadSelectScreen, playSelectScreen,
                                            initNewGame}
                       : std::vector<State>{loadLogo, playLogo, playVisual, loadTitle, playTitle, keySelectScreen1P,
                                            loadSelectScreen, playSelectScreen, initNewGame};
        EXPECT_EQ(j.frontEnd, frontEnd);

        // Every leg up to the first screen not built yet, or to the first leg without its way out.
        size_t expected = 0;
        for (const Leg& leg : journey()) {
            if (!built(leg.index))
                break;
            ++expected;
            if (!leg.leave)
                break;
        }
        ASSERT_EQ(j.legs.size(), expected);
        ASSERT_GE(expected, 5u) << "stages 0 to 3 and boss 1 are built";
        for (size_t n = 0; n < j.legs.size(); ++n) {
            const LegReport& r = j.legs[n];
            SCOPED_TRACE(r.name);
            // Left at the end of the frame that set the exit; the quit takes a frame or two more.
            EXPECT_GE(r.frames, kLegFrames);
            EXPECT_LE(r.frames, kLegFrames + 10);
            EXPECT_GT(r.firstViewChanged, 64000 / 4) << "the first view is drawn over the loading picture";
            EXPECT_TRUE(r.heroesAlive);
            const State next = n + 1 < j.legs.size() ? ProcessPTR[journey()[n + 1].index] : deletePlayer;
            EXPECT_EQ(r.handedTo, next);
        }
        // Each stage shows its own first view.
        std::set<uint64_t> views;
        for (const LegReport& r : j.legs)
            views.insert(r.firstView);
        EXPECT_EQ(views.size(), j.legs.size());
        // The quit at the journey's end: heroes freed, back on the title.
        EXPECT_EQ(j.afterQuit, (std::vector<State>{deletePlayer, initVESAMode}));
        EXPECT_EQ(j.last, loadTitle);
        EXPECT_EQ(PlayerCPUPTR, nullptr);
        EXPECT_EQ(PlayerFANPTR, nullptr);
        EXPECT_EQ(pc::video_frame().mode, 0x101);
    }
}


// The program as the play command starts it: the data the build writes, the headless presenter
// with a script of keys (Enter through the logo, the title, the key and hero selects), the
// capture log of every picture, and a quit half a minute in.
class BuiltProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = std::filesystem::temp_directory_path() / ("zindle-journey-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs the program with `script` as its input; its exit status, -1 if it did not end normally.
    int run(const std::string& script)
    {
        const std::string input = (dir_ / "input.txt").string();
        std::ofstream(input) << script;
        const std::string program = std::string(ZINDLE_BUILD_DIR) + "/zindle";
        const std::string env[] = {"ZINDLE_PRESENTER=headless", "ZINDLE_DATA=" + std::string(ZINDLE_BUILD_DIR) + "/data",
                                   "ZINDLE_INPUT=" + input, "ZINDLE_CAPTURE=" + (dir_ / "capture").string(),
                                   "ASAN_OPTIONS=detect_leaks=1", "PATH=/usr/bin:/bin"};
        std::vector<char*> envp;
        for (const std::string& e : env)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        const std::string out = (dir_ / "stdout.txt").string();
        const pid_t child = ::fork();
        if (child == 0) {
            std::FILE* f = std::freopen(out.c_str(), "w", stdout);
            (void)f;
            char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
            ::execve(program.c_str(), argv, envp.data());
            ::_exit(127);
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }

    // The capture log: one line per changed picture, "<n> <ms> <mode>h <hash>".
    struct Picture {
        double ms;
        std::string mode;
    };
    std::vector<Picture> captured() const
    {
        std::vector<Picture> pictures;
        std::ifstream log(dir_ / "capture" / "frames.log");
        long long n = 0;
        std::string hash;
        Picture p;
        while (log >> n >> p.ms >> p.mode >> hash)
            pictures.push_back(p);
        return pictures;
    }
    std::string printed() const
    {
        std::ifstream in(dir_ / "stdout.txt");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path dir_;
};

TEST_F(BuiltProgram, StartsHeadlessOnTheBuiltDataAndPlaysTheFirstStage)
{
    std::string script;
    for (int ms = 1000; ms <= 25000; ms += 700)
        script += stagetest::stroke(ms, "Enter");
    script += "40000 quit\n";
    ASSERT_EQ(run(script), 0);
    EXPECT_EQ(printed(), "\nThanks for Playing Vintry ZINDLE!");

    // The title in the VESA mode, then the game in mode 13h until the quit: the first stage's
    // frames, a picture changing all along.
    const std::vector<Picture> pictures = captured();
    size_t title = pictures.size();
    for (size_t n = 0; n < pictures.size(); ++n)
        if (pictures[n].mode == "101h")
            title = n;
    ASSERT_LT(title + 1, pictures.size()) << "the title was shown and left";
    int game = 0;
    for (size_t n = title + 1; n < pictures.size(); ++n)
        game += pictures[n].mode == "013h";
    EXPECT_EQ(game, static_cast<int>(pictures.size() - title - 1));
    EXPECT_GT(game, 1000);
    EXPECT_GT(pictures.back().ms - pictures[title + 1].ms, 20000);
}

}  // namespace
