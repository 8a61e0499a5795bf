// The game program: the machine comes up, then the game's own start-up, the screen states and
// the shutdown.
#include <cstdlib>

#include "frontend/startup.h"
#include "platform/pc.h"

namespace {

// Until the title screens exist the chain is a single state that ends the program.
char endOfChain()
{
    return 0;
}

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
    startUp(argc, argv, endOfChain);
    runScreenStates();
    shutDown();
    return 0;
}
