// autoplay: plays the game by keys on the data of ZINDLE_DATA, headless, as far as the player
// knows the ways, and writes the keys it pressed as an input script that the game program
// replays (ZINDLE_PRESENTER=headless ZINDLE_INPUT=<file> zindle). It prints each leg's record and
// exits 1 when a leg's way was left unfinished, a leg ran out of frames or the run fell short of
// its plan.
//   autoplay --heroes 1|2 <file>   the whole game, by one player or two
//   autoplay --pad-join <file>     a stick on the game port, on which a second player joins
//   --linger MS                    the title looked at MS milliseconds longer before each key: the
//                                  same plan met by another shuffle of every stage
//   --live PATH                    the script also written to PATH as the keys are typed (a named
//                                  pipe, say, which the game program reads as its input script
//                                  while this run goes on)
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/files/frames.h"
#include "engine/input/keyboard.h"
#include "engine/files/sprites.h"
#include "frontend/flow/game_flow.h"
#include "frontend/flow/logo_and_ending.h"
#include "frontend/flow/stage_services.h"
#include "frontend/flow/game_over.h"
#include "frontend/flow/startup.h"
#include "platform/devices/opl3.h"
#include "platform/devices/sound_blaster.h"
#include "platform/machine.h"
#include "platform/pc.h"
#include "tests/player/ending_pictures.h"
#include "tests/player/game_player.h"

namespace {

int usage()
{
    std::fprintf(stderr, "usage: autoplay [--linger MS] [--live PATH] --heroes 1|2 | --pad-join <input script to write>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    int heroes = 0;
    bool padJoin = false;
    int linger = 0;
    const char* out = nullptr;
    const char* livePath = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--heroes") == 0 && i + 1 < argc)
            heroes = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--linger") == 0 && i + 1 < argc)
            linger = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--live") == 0 && i + 1 < argc)
            livePath = argv[++i];
        else if (std::strcmp(argv[i], "--pad-join") == 0)
            padJoin = true, heroes = 1;
        else if (!out)
            out = argv[i];
        else
            return usage();
    }
    if ((heroes != 1 && heroes != 2) || !out || linger < 0)
        return usage();

    const std::string header =
        "# Played by autoplay " + (padJoin ? std::string("--pad-join") : "--heroes " + std::to_string(heroes)) + "\n";
    // The machine as the game program builds it headless, with the player's clock.
    autoplayer::KeyClock clock;
    // The program reading the live script may end (at the ending, or by a fault of its own)
    // before this run has written all it has: that is no fault of the run's.
    std::FILE* live = nullptr;
    if (livePath) {
        std::signal(SIGPIPE, SIG_IGN);
        live = std::fopen(livePath, "w");
        if (!live) {
            std::perror(livePath);
            return 2;
        }
        std::fputs(header.c_str(), live);
        clock.onTyped = [live](const autoplayer::TypedKey& k) {
            std::fputs(autoplayer::KeyClock::scriptLine(k).c_str(), live);
        };
    }
    pc::reset_machine(&clock);
    pc::sound_blaster_install(pc::sound_blaster_options_from_environment());
    pc::opl3_install();
    if (padJoin) {
        // The stick is on the game port from the start, its button held until the start-up's
        // calibration of it has been passed, as a player with a pad ends it.
        clock.plugStick();
        clock.press(JOY_A);
    }
    char name[] = "zindle";
    char* args[] = {name, nullptr};
    startUp(1, args, loadLogo);
    if (padJoin)
        clock.release(JOY_A);
    // Without the driver's wait every key of the script would meet the game 100 ms early.
    waitBeforeFirstState();

    autoplayer::GamePlayer player(clock, heroes);
    player.lingerAtTitle(linger);
    // One player's whole-game run also looks round the title's other screens before its first game.
    if (heroes == 1 && !padJoin)
        player.visitTitleScreens();
    autoplayer::EndingPictures ending;
    player.lookAfterPlay = [&ending] { ending.look(); };
    // Each plan but the last ends in a game over, after which the save is loaded from the title;
    // a game lost in the last plan, or quit at a leg that cost more lives than it may, is loaded
    // again as a player would.
    const std::vector<std::vector<autoplayer::LegPlan>> plans =
        padJoin ? autoplayer::padJoinPlaythrough() : autoplayer::playthrough(heroes);
    const autoplayer::RunPlayed run = autoplayer::playRun(player, plans, autoplayer::kWholeGameLegFrames, autoplayer::kLoadsAgain,
                                                               autoplayer::kTriesAgain);
    const std::vector<autoplayer::LegRecord>& legs = run.legs;
    bool whole = run.whole;
    if (!whole)
        std::printf("the run fell short of its plan\n");
    if (run.loadedAgain > 0)
        std::printf("the game was lost and loaded again %d times\n", run.loadedAgain);
    if (run.triedAgain > 0)
        std::printf("a leg was given up and the save loaded again %d times\n", run.triedAgain);
    for (const autoplayer::LegRecord& leg : legs) {
        if (leg.notNeeded)
            continue;
        std::printf("%s: %d frames, first view %016llx%s%s\n", autoplayer::legName(leg).c_str(), leg.frames,
                    static_cast<unsigned long long>(leg.firstView), leg.goalsDone ? "" : ", its way not finished",
                    leg.outOfTime ? ", out of frames" : "");
        // A leg left short of its way says where its pilots were, so that a failing shuffle can
        // be read without playing it again.
        if (!leg.goalsDone || leg.outOfTime || std::getenv("ZINDLE_PLAYER_TRACE"))
            std::printf("%s", leg.log.c_str());
    }
    // Judged by each leg as it was last played: a leg before the save in a lost game is not
    // played again.
    for (const std::vector<autoplayer::LegRecord>& plan : run.plans)
        for (const autoplayer::LegRecord& leg : plan)
            whole = whole && leg.heroesInPlay && leg.goalsDone && !leg.outOfTime;
    std::printf("\n%s\n", autoplayer::legTable(legs).c_str());
    for (const uint64_t picture : ending.pictures())
        std::printf("ending picture %016llx\n", static_cast<unsigned long long>(picture));
    // The ending ends the program by itself; short of it, the script ends it a while after the
    // player's last key.
    const bool ended = !legs.empty() && legs.back().programEnded;
    // A whole game is won only by the ending: a game lost in its last leg ends the program too,
    // after a leg whose way looks done.
    if (!padJoin && whole && (!ended || ending.pictures().size() != autoplayer::kEndingPictures)) {
        std::printf("the run did not reach the ending\n");
        whole = false;
    }
    const std::string quit = ended ? "" : std::to_string(clock.nowMs() + 5000) + " quit\n";
    std::ofstream script(out);
    script << header << clock.script() << quit;
    script.close();
    if (live) {
        clock.onTyped = nullptr;
        std::fputs(quit.c_str(), live);
        std::fclose(live);
    }
    shutDown();
    if (ended) {
        // The game the ending closed still holds its heroes and their item pictures, which the
        // program leaves to its exit; freed as a quit frees them.
        constexpr int kItemBank = 4;
        freeSprite(kItemBank);
        freeItemFrames();
        freeHeroes();
    }
    pc::reset_machine(nullptr);
    return whole ? 0 : 1;
}
