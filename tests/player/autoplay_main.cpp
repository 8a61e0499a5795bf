// autoplay: plays the game by keys on the data of ZINDLE_DATA, headless, as far as the player
// knows the ways, and writes the keys it pressed as an input script that the game program
// replays (ZINDLE_PRESENTER=headless ZINDLE_INPUT=<file> zindle).
//   autoplay --heroes 1|2 <file>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/files/frames.h"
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
#include "platform/present/headless_presenter.h"
#include "tests/player/game_player.h"

namespace {

// Frames a leg may take before the player gives up.
// The longest legs take some 27,000 (stage 2, the boy's key and all; boss 3 at the first level).
constexpr int kLegFrames = 80000;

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
    // One player's run also looks round the title's other screens before its first game.
    if (heroes == 1)
        player.visitTitleScreens();
    // The ending's pictures, each once, as they are shown.
    std::vector<uint64_t> ending;
    uint64_t before = 0;
    int held = 0;
    player.lookAfterPlay = [&ending, &before, &held] {
        const pc::VideoFrame f = pc::video_frame();
        if (MainProcessPTR != showEnding || f.width != 640 || f.height != 480)
            return;
        // A picture counts once it has held still for a while: each frame of its fades differs
        // from the next, and the black at a fade's end lasts only a moment.
        constexpr int kHeld = 30;
        const uint64_t hash = pc::frame_hash(f);
        held = hash == before ? held + 1 : 0;
        before = hash;
        if (held == kHeld && std::find(ending.begin(), ending.end(), hash) == ending.end())
            ending.push_back(hash);
    };
    // Each plan but the last ends in a game over, after which the save is loaded from the title.
    bool whole = true;
    std::vector<autoplayer::LegRecord> legs;
    const std::vector<std::vector<autoplayer::LegPlan>> plans = autoplayer::playthrough(heroes);
    for (size_t n = 0; n < plans.size() && whole; ++n) {
        if (n > 0)
            player.startFromSave();
        const std::vector<autoplayer::LegRecord> played = player.play(plans[n], kLegFrames);
        whole = played.size() == plans[n].size() && (n + 1 == plans.size() || MainProcessPTR == gameOver);
        legs.insert(legs.end(), played.begin(), played.end());
    }
    for (const autoplayer::LegRecord& leg : legs) {
        std::printf("%s: %d frames, first view %016llx%s\n", leg.name.c_str(), leg.frames,
                    static_cast<unsigned long long>(leg.firstView), leg.goalsDone ? "" : ", its way not finished");
        whole = whole && leg.heroesInPlay;
    }
    for (const uint64_t picture : ending)
        std::printf("ending picture %016llx\n", static_cast<unsigned long long>(picture));
    // The ending ends the program by itself; short of it, the script ends it a while after the
    // player's last key.
    const bool ended = !legs.empty() && legs.back().programEnded;
    std::ofstream script(out);
    script << "# Played by autoplay --heroes " << heroes << "\n" << clock.script();
    if (!ended)
        script << clock.nowMs() + 5000 << " quit\n";
    script.close();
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
