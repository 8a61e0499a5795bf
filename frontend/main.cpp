// The game program: the machine comes up, then the game's own start-up, the screen states and
// the shutdown.
#include <cstdlib>

#include "frontend/flow/game_flow.h"
#include "frontend/flow/startup.h"
#include "platform/pc.h"

namespace {

void quitFromWindow()
{
    shutDown();
    std::exit(0);
}

}  // namespace

int main(int argc, char** argv)
{
    pc_startup(argc, argv);
    pc_set_quit_handler(quitFromWindow);
    startUp(argc, argv, loadLogo);
    runScreenStates();
    shutDown();
    return 0;
}
