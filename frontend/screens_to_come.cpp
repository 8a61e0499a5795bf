// Screen states that the chain already names but whose screens are built elsewhere: reaching
// one before it exists ends the program with a clear message instead of calling nothing.
#include "engine/fatal.h"
#include "frontend/game_flow.h"

char playLogo()
{
    fatalError("\nScreen state %s is not available", "playLogo");
}
