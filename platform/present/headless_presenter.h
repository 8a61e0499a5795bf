// The headless presenter: no window and no audio device. Machine time is a virtual clock that
// port accesses move on and idle calls jump forward, so a run takes no wall-clock time and the
// same input gives the same frames. Input comes from a script, pictures go to a capture log and,
// when asked for, the sound to a WAV file.
//
// Input script (ZINDLE_INPUT), one event per line, `#` starts a comment:
//   <ms> press <key>         make code; pressing a held key again is a typematic repeat
//   <ms> release <key>       break code
//   <ms> stick <x> <y> [b]   game-port stick connected, axes -32768..32767, buttons bit 0 A, 1 B
//   <ms> stick off           stick unplugged
//   <ms> snap <name>         PNG of the picture into the capture directory as <name>.png
//   <ms> quit                ends the program through its quit handler
// <ms> is virtual milliseconds since start-up, never decreasing. <key> is a name (Esc, Enter,
// Space, A-Z, 0-9, F1-F12, Up, Down, Left, Right, LCtrl, RCtrl, LAlt, RAlt, LShift, RShift, Kp0-Kp9,
// ...) or a set-1 scan code in hex, 0x1C, with E0 in front for grey keys, 0xE01C.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace pc {

struct ScriptEvent {
    enum Kind { Press, Release, Stick, StickOff, Snap, Quit };
    uint64_t ms = 0;
    Kind kind = Press;
    uint16_t key = 0;   // scan code, E0xxh for grey keys
    int x = 0, y = 0;
    unsigned buttons = 0;
    std::string name;
};

// Parses a script; on a bad line returns false with "line N: what" in `error`.
bool parse_input_script(const std::string& text, std::vector<ScriptEvent>& events, std::string& error);
// The scan code of a key name or hex code, 0 when unknown.
uint16_t key_scan_code(const std::string& key);

struct HeadlessOptions {
    std::string input_script;   // path of the input script, empty for none
    std::string input_text;     // or the script itself (tests)
    std::string capture_dir;    // empty: no capture
    std::vector<uint64_t> png_frames;   // numbers of logged frames also written as PNG
    // A WAV file of the sound (see SoundRecording), complete when the presenter shuts down or
    // goes; empty for none. One that cannot be written is ignored with a line on stderr.
    std::string sound_capture;
};
// From ZINDLE_INPUT, ZINDLE_CAPTURE, ZINDLE_CAPTURE_PNG (frame numbers, comma separated) and
// ZINDLE_SOUND_CAPTURE.
HeadlessOptions headless_options_from_environment();
// A bad script or capture directory is fatal (message, exit status 1).
std::unique_ptr<Presenter> make_headless_presenter(const HeadlessOptions& options);

// What the capture log records of a picture: a hash of its pixels, palette, mode and border.
uint64_t frame_hash(const VideoFrame& frame);
// Writes a picture as an RGB PNG; false on failure.
bool write_png(const std::string& path, const VideoFrame& frame);

}  // namespace pc
