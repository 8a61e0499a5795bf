// autoplay: plays the game by keys on the data of ZINDLE_DATA, headless, as far as the player
// knows the ways, and writes the keys it pressed as an input script that the game program
// replays (ZINDLE_PRESENTER=headless ZINDLE_INPUT=<file> zindle).
//   autoplay --heroes 1|2 <file>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "frontend/flow/game_flow.h"
#include "frontend/flow/startup.h"
#include "platform/devices/opl3.h"
#include "platform/devices/sound_blaster.h"
#include "platform/machine.h"
#include "tests/player/game_player.h"

namespace {

// Frames a leg may take before the player gives up.
constexpr int kLegFrames = 40000;

int usage()
{
    std::fprintf(stderr, "usage: autoplay --heroes 1|2 <input script to write>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    int heroes = 0;
    const char* out = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--heroes") == 0 && i + 1 < argc)
            heroes = std::atoi(argv[++i]);
        else if (!out)
            out = argv[i];
        else
            return usage();
    }
    if ((heroes != 1 && heroes != 2) || !out)
        return usage();

    // The machine as the game program builds it headless, with the player's clock.
    autoplayer::KeyClock clock;
    pc::reset_machine(&clock);
    pc::sound_blaster_install(pc::sound_blaster_options_from_environment());
    pc::opl3_install();
    char name[] = "zindle";
    char* args[] = {name, nullptr};
    startUp(1, args, loadLogo);
    // Without the driver's wait every key of the script would meet the game 100 ms early.
    waitBeforeFirstState();

    autoplayer::GamePlayer player(clock, heroes);
    const std::vector<autoplayer::LegRecord> legs = player.play(autoplayer::firstStagesPlan(), kLegFrames);
    bool whole = legs.size() == autoplayer::firstStagesPlan().size();
    for (const autoplayer::LegRecord& leg : legs) {
        std::printf("%s: %d frames, first view %016llx%s\n", leg.name.c_str(), leg.frames,
                    static_cast<unsigned long long>(leg.firstView), leg.goalsDone ? "" : ", its way not finished");
        whole = whole && leg.heroesInPlay;
    }
    // The ways known so far stop short of the ending, which would end the program by itself:
    // the script ends it a while after the player's last key.
    std::ofstream(out) << "# Played by autoplay --heroes " << heroes << "\n"
                       << clock.script() << clock.nowMs() + 5000 << " quit\n";
    shutDown();
    pc::reset_machine(nullptr);
    return whole ? 0 : 1;
}
