/*
 * Defines ControlList, the one list object that its users share.
 */
#include "engine/enemy_control.h"

ControlProcesslist ControlList;
