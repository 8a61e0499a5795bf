/*
 * The single callback table; every entry starts out null until filled.
 */
#include "play/stage_services.h"

StageFrontEnd FrontEnd{};
