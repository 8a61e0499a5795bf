// The busiest frame of every placed stage of the data set the build writes. The game starts as the
// program starts it headless; for each stage a new game with two heroes is begun from the title,
// the stage is entered as the game's table of screens enters it, and its heroes are played by
// keys (each walks into the nearest enemy and fights it) while the stage's placed enemies,
// effects and scenery wake around them. Every frame of the stage's own loop is timed: its whole
// pass (the keyboard, the heroes, the object lists, the drawing and the blit) without the frame
// wait. The play is repeated; a frame's time is its fastest over the rounds, and a stage's figure
// (its benchmark time) is its slowest frame. Goal: under 250 us.
//
//   [ZINDLE_DATA=<build>/data] bench_busiest_frame [--frames=N] [--rounds=R] [benchmark flags]
//     N frames of play per stage (default 1500), R rounds of it (default 5); without ZINDLE_DATA
//     the program writes the data set itself first.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/actors/enemy_control.h"
#include "engine/actors/process_lists.h"
#include "engine/system/timer.h"
#include "frontend/flow/game_flow.h"
#include "frontend/flow/game_over.h"
#include "frontend/flow/game_start.h"
#include "frontend/flow/startup.h"
#include "frontend/menus/hero_select.h"
#include "frontend/menus/key_selection.h"
#include "frontend/menus/title_screen.h"
#include "heroes/player.h"
#include "platform/devices/cdrom.h"
#include "platform/devices/opl3.h"
#include "platform/devices/sound_blaster.h"
#include "platform/machine.h"
#include "stages/stage_modules.h"
#include "tests/fixtures/art/title_order.h"
#include "tests/fixtures/dataset/bosses/dataset_boss5.h"
#include "tests/fixtures/dataset/stages/dataset_journey.h"
#include "tests/fixtures/files/archive_writer.h"
#include "tests/player/fighter.h"
#include "tests/player/key_clock.h"
#include "world/stage_state.h"
#include "world/stage_table.h"

namespace {

using Clock = std::chrono::steady_clock;
using State = char (*)();

int Frames = 1500;
int Rounds = 5;
bool Failed = false;  // a stage that did not play out fails the run

// A placed stage: its entry in the table of screens, and the flags that stand its boss up.
struct Stage {
    const char* name;
    int index;
    void (*flags)();
};

const Stage kStages[] = {
    {"stage0", 2, [] {}},
    {"stage1", 3, [] {}},
    {"stage2", 4, [] {}},
    {"stage3", 6, [] {}},
    {"stage4", 7, [] {}},
    {"stage6", 10, [] {}},
    {"stage7", 12, [] {}},
    {"event_stage", 11, [] {}},
    {"special_room", 14, [] {}},
    {"boss1", 5, [] { Stage2SAVE[41] = 1; }},
    {"boss2", 9, [] { Stage3SAVE[7] = Stage3SAVE[16] = 1; }},
    {"boss3", 8, [] { Stage3SAVE[6] = 1; }},
    {"boss4", 13, [] {
         Stage1SAVE[15] = 1;
         Stage6SAVE[23] = 1;
     }},
    {"final_boss", 15, [] {}},
};

// One frame of a stage: the time of its pass and what was live in it.
struct Sample {
    double us;
    int actors;
};

template <class List>
int members(const List& list)
{
    int n = 0;
    for (auto* a = list.head; a != nullptr; a = a->next)
        ++n;
    return n;
}

// Every object the frame ran: the heroes, the lists' members (the probe aside).
int liveActors()
{
    return (CPUIsLive ? 1 : 0) + (FANIsLive ? 1 : 0) + members(EnemyList) + members(Enemy2List) + members(EffectList) +
           members(ItemList) + members(BackList) + members(ControlList) - 1;
}

// Marks each running frame of the stage loop: the lists run it once per pass, paused passes not.
class FrameMark : public Enemycontrol {
public:
    explicit FrameMark(class Session& s) : session_(s) {}
    ~FrameMark() override;
    char process() override;

private:
    Session& session_;
};

// The game program's machine, headless, on the player's clock, started once for all stages.
class Session {
public:
    void start()
    {
        // The data set the build writes (ZINDLE_DATA names it), else the same written here.
        if (const char* data = std::getenv("ZINDLE_DATA"); data && *data) {
            pc::reset_machine(&clock_);
        } else {
            written_ = std::filesystem::temp_directory_path() / ("zindle-bench-busiest-" + std::to_string(::getpid()));
            std::filesystem::create_directories(written_);
            const std::string dir = written_.string();
            if (fixtures::dataset_save_all(dir).empty() ||
                !fixtures::archive_save(dir + "/titlexy.dat", fixtures::title_order_file(fixtures::title_order())) ||
                !fixtures::dataset_save_ock_order(dir))
                std::abort();
            // The drive finds the disc in the data directory when the machine is reset.
            ::setenv("ZINDLE_DATA", dir.c_str(), 1);
            pc::reset_machine(&clock_);
        }
        ::setenv("ZINDLE_PROGRAM_DIR", std::getenv("ZINDLE_DATA"), 1);
        pc::sound_blaster_install(pc::sound_blaster_options_from_environment());
        pc::opl3_install();
        char name[] = "zindle";
        char* argv[] = {name, nullptr};
        startUp(1, argv, loadLogo);
        delay(100);
    }

    void stop()
    {
        shutDown();
        pc::reset_machine(nullptr);
        if (!written_.empty())
            std::filesystem::remove_all(written_);
    }

    // Plays `stage` from a new game for `frames` running frames; its frames, or nothing when the
    // game did not come back to the title.
    std::optional<std::vector<Sample>> play(const Stage& stage, int frames)
    {
        if (!newGame())
            return std::nullopt;
        stage.flags();
        StartPoint = 0;
        MainProcessPTR = ProcessPTR[stage.index];
        std::srand(1);  // the game's draws from one seed, the same in every round

        samples_.clear();
        gameOver_ = false;
        frames_ = frames;
        quitting_ = false;
        inStage_ = true;
        marked_ = false;
        busy_ = 0;
        lastTick_ = CurTimeCount;
        f1_.emplace(1);
        f2_.emplace(2);
        f1_->shielded = f1_->cooled = true;
        lastEnd_ = Clock::now();
        clock_.onIdle = [this] { onIdle(); };
        bool entered = false;
        for (long guard = 0; guard < 10000; ++guard) {
            const State s = MainProcessPTR;
            if (s == loadTitle && entered)
                break;
            // Out of the stage (a gate, a boss's end): no frame of another stage counts.
            for (int i = 1; i < ProcessStateCount; ++i)
                if (s == ProcessPTR[i] && s != nullptr) {
                    if (i == stage.index && !entered)
                        entered = true;
                    else if (i != stage.index)
                        inStage_ = false;
                }
            // Both heroes out: the frames so far count, and a key leaves the game over for the logo.
            if (s == gameOver) {
                inStage_ = false;
                gameOver_ = true;
                for (int ms = 2000; ms <= 20000; ms += 2000)
                    clock_.tap(0x1C, ms);
            }
            if (s == nullptr || s() != 1)
                break;
        }
        clock_.onIdle = nullptr;
        f1_.reset();
        f2_.reset();
        if (MainProcessPTR != loadTitle) {
            std::fprintf(stderr, "%s: the game did not come back to the title after %zu frames\n", stage.name,
                         samples_.size());
            return std::nullopt;
        }
        return samples_;
    }

    // A running frame ran its lists: the pass since the last one is timed, without the player's
    // looks in the waits between.
    void marked()
    {
        const Clock::time_point now = Clock::now();
        busy_ += std::chrono::duration<double, std::micro>(now - lastEnd_).count();
        if (marked_ && inStage_ && !quitting_ && !paused_)
            samples_.push_back({busy_, liveActors()});
        marked_ = true;
        paused_ = false;
        busy_ = 0;
        ++ran_;
        lastEnd_ = Clock::now();
    }

    void markGone() { mark_ = nullptr; }
    // Whether the last play ended in a game over (its frames up to it still count).
    bool endedInGameOver() const { return gameOver_; }

private:
    // From the title to the first stage's screen with two heroes, as a player answers the front end.
    bool newGame()
    {
        constexpr uint8_t kEnter = 0x1C, kDown = 0x50;
        for (int guard = 0; guard < 200; ++guard) {
            const State s = MainProcessPTR;
            if (s == loadStage0)
                return true;
            if (s == playTitle) {
                clock_.tap(kDown, 2500);
                clock_.tap(kEnter, 2750);
            } else if (s == keySelectScreen1P || s == keySelectScreen2P) {
                clock_.tap(kEnter, 1000);
            } else if (s == playSelectScreen) {
                clock_.tap(kEnter, 1500);
            }
            if (s == nullptr || s() != 1)
                return false;
        }
        return false;
    }

    // The nearest enemy that can still be struck, for hero n.
    static std::optional<playtest::Foe> foeOf(int n)
    {
        const Player* h = heroByIndex(n);
        if (h == nullptr)
            return std::nullopt;
        return playtest::nearestFoe(EnemyList, *h, [h](const Realactor& a) { return a.HP > 0 && a.Z - h->Z < 200; });
    }

    // The look after each frame (a tick that ran a frame of play or of the pause): the keys of
    // the heroes' players, and the quit prompt once the stage has had its frames.
    void onIdle()
    {
        const Clock::time_point now = Clock::now();
        busy_ += std::chrono::duration<double, std::micro>(now - lastEnd_).count();
        if (mark_ == nullptr && MainProcessPTR != nullptr) {
            mark_ = new FrameMark(*this);
            ControlList.addControl(mark_);
        }
        if (PAUSEDFlag)
            paused_ = true;
        if (CurTimeCount != lastTick_ && (ran_ > 0 || PAUSEDFlag) && !quitting_) {
            lastTick_ = CurTimeCount;
            ran_ = 0;
            if (static_cast<int>(samples_.size()) >= frames_ || !inStage_) {
                constexpr uint8_t kEnter = 0x1C, kEsc = 0x01;
                f1_->letGo();
                f2_->letGo();
                quitting_ = true;
                clock_.tap(kEsc, 20, 30);
                clock_.tap(kEnter, 300, 30);
            } else {
                f1_->play(foeOf(1));
                f2_->play(foeOf(2));
            }
        }
        lastEnd_ = Clock::now();
    }

    autoplayer::KeyClock clock_;
    std::filesystem::path written_;  // the data set written by this program, if it wrote one
    FrameMark* mark_ = nullptr;
    std::optional<playtest::Fighter> f1_, f2_;
    std::vector<Sample> samples_;
    int frames_ = 0;
    int ran_ = 0;
    long lastTick_ = 0;
    bool gameOver_ = false, quitting_ = false, inStage_ = false, marked_ = false, paused_ = false;
    double busy_ = 0;
    Clock::time_point lastEnd_;
};

Session Game;

FrameMark::~FrameMark() { session_.markGone(); }

char FrameMark::process()
{
    session_.marked();
    return 1;
}

void BM_BusiestFrame(benchmark::State& state, const Stage& stage)
{
    for (auto _ : state) {
        // Each frame at its fastest over the rounds: what is left is the frame's own work.
        std::vector<Sample> best;
        int overs = 0;
        for (int r = 0; r < Rounds; ++r) {
            const std::optional<std::vector<Sample>> round = Game.play(stage, Frames);
            if (!round || round->empty()) {
                Failed = true;
                state.SkipWithError("the stage did not play out to the quit");
                return;
            }
            overs += Game.endedInGameOver() ? 1 : 0;
            if (r == 0)
                best = *round;
            best.resize(std::min(best.size(), round->size()));
            for (size_t i = 0; i < best.size(); ++i)
                best[i].us = std::min(best[i].us, (*round)[i].us);
        }
        const auto slowest = std::max_element(best.begin(), best.end(),
                                              [](const Sample& a, const Sample& b) { return a.us < b.us; });
        const auto busiest = std::max_element(best.begin(), best.end(),
                                              [](const Sample& a, const Sample& b) { return a.actors < b.actors; });
        state.SetIterationTime(slowest->us / 1e6);
        state.counters["frames"] = static_cast<double>(best.size());
        state.counters["busiest_actors"] = busiest->actors;
        state.counters["busiest_us"] = busiest->us;
        state.counters["slowest_actors"] = slowest->actors;
        state.counters["game_overs"] = overs;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--frames=", 9) == 0)
            Frames = std::max(1, std::atoi(argv[i] + 9));
        else if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            Rounds = std::max(1, std::atoi(argv[i] + 9));
        else
            rest.push_back(argv[i]);
    }
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    if (benchmark::ReportUnrecognizedArguments(count, rest.data()))
        return 1;
    for (const Stage& s : kStages)
        benchmark::RegisterBenchmark((std::string("BM_BusiestFrame/") + s.name).c_str(), BM_BusiestFrame, s)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    Game.start();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Game.stop();
    return Failed ? 1 : 0;
}
