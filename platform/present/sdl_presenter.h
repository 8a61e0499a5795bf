// The SDL2 presenter: a window showing the VGA picture, the sound devices' audio, the keyboard
// and a game controller as the game port.
#pragma once

#include <memory>

#include "platform/machine.h"

namespace pc {
// nullptr (with a message on stderr) when SDL cannot open a window.
std::unique_ptr<Presenter> make_sdl_presenter();
}
