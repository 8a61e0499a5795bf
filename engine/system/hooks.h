// The hooks through which a floor calls up into one above it are filled in by start-up. One still
// empty at its call is a fault of the program's start, never a case to skip: the program stops
// with the hook's name.
#pragma once

#include "engine/system/fatal.h"

template <class Hook>
Hook filledHook(Hook hook, const char* name)
{
    if (hook == nullptr)
        fatalError("\nHook %s is not filled in", name);
    return hook;
}
