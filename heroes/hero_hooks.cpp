/*
 * Defines the one shared hook table, every pointer null until filled.
 */
#include "heroes/hero_hooks.h"

HeroReach HeroHooks{};
