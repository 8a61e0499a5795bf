// The VESA BIOS extension of the video card (functions 4F00h-4F07h, reached in real mode through
// DPMI 0300h): one mode, 101h (640x480, 256 colours), 512 KB of video memory, 64 KB windows A
// and B both at A0000h and always on the same bank.
#pragma once

#include "platform/devices/vga.h"

namespace pc {

class Vesa {
public:
    explicit Vesa(Vga& vga);

private:
    bool serve(PCRealModeCall& call);
    Vga& vga_;
};

}  // namespace pc
