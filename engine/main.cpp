// The game program: the machine comes up, then the game's own start-up runs.
#include "platform/pc.h"

int main(int argc, char** argv)
{
    pc_startup(argc, argv);
    return 0;
}
