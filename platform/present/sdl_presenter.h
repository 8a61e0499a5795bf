// The SDL2 presenter: a window showing the VGA picture, the sound devices' audio, the keyboard
// and a game controller as the game port.
#pragma once

#include <memory>

#include "platform/machine.h"

namespace pc {
// nullptr (with a message on stderr) when SDL cannot open a window.
std::unique_ptr<Presenter> make_sdl_presenter();

// For tests and benchmarks of a presenter made by make_sdl_presenter(); other presenters are
// ignored. sdl_draw shows `frame` in the window at once, whether or not it changed;
// sdl_resize_window resizes the window as a user dragging its edge would.
void sdl_draw(Presenter& presenter, const VideoFrame& frame);
void sdl_resize_window(Presenter& presenter, int width, int height);
// sdl_virtual_stick plugs in (or moves, or with `plugged` false pulls out) a virtual joystick as a
// user's hand would: axes -32768..32767, buttons bit 0 and bit 1.
void sdl_virtual_stick(Presenter& presenter, bool plugged, int x, int y, unsigned buttons);
// The SDL render driver in use ("opengl", "software", ...) and whether sound reaches an audio
// device (false: the sound devices are run against the wall clock into silence).
const char* sdl_render_driver(Presenter& presenter);
bool sdl_has_audio_device(Presenter& presenter);
}  // namespace pc
