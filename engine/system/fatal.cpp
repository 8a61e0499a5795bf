#include "engine/system/fatal.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "engine/input/keyboard.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_card.h"
#include "engine/system/timer.h"

void checkMem(const void* p)
{
    if (!p)
        fatalError("\nNot Enough Memory!");
}

void fatalError(const char* format, ...)
{
    // Leave the machine as the program found it: the card's interrupt and DMA stopped, the
    // keyboard and timer vectors and the timer rate restored, text mode.
    shutdownSoundCard();
    exitKey();
    if (timerInstalled()) {
        changeTime(0xFFFF);
        exitTimer();
    }
    if (CurrentVideoMode != 3)
        setVGAMode(3);
    std::fflush(stdout);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fflush(stderr);
    std::exit(1);
}
