/*
 * Defines the one list that stage scripts and respawners share.
 */
#include "engine/actors/enemy_control.h"

ControlProcesslist ControlList;
