#include "frontend/game_start.h"

#include "engine/run_settings.h"
#include "frontend/key_selection.h"
#include "frontend/menu_conventions.h"
#include "heroes/player.h"

// Until the load screens exist, each hands straight back to the key selection, as a load screen
// left without a choice does.
char playLoadScreen1P()
{
    MainProcessPTR = keySelectScreen1P;
    return 1;
}

char playLoadScreen2P()
{
    MainProcessPTR = keySelectScreen2P;
    return 1;
}
