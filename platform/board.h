// The devices of the virtual PC as the machine core wires them (inside the platform only).
#pragma once

#include <string>

#include <memory>

#include "platform/devices/cdrom.h"
#include "platform/devices/gameport.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/pic.h"
#include "platform/devices/pit.h"
#include "platform/devices/vesa.h"
#include "platform/devices/vga.h"

namespace pc {

struct Board {
    Pic pic;
    Pit pit;
    KeyboardController keyboard;
    Vga vga;
    Vesa vesa{vga};
    GamePort gameport;
    CdRom cdrom;
};

// The board of the machine that runs now (built on first use).
Board& board();

// Conventional memory at a physical address, for the devices that own it (no window bookkeeping).
uint8_t* raw_memory(uint32_t physical);

// Conventional memory: cleared, and the DOS block list emptied (power-on).
void reset_memory();
// DPMI int 31h services that the memory manager answers (0100h, 0101h); false when not one.
bool dpmi_memory_service(PCRegs& regs);

// The platform's fatal path for misuse of the machine (a wild address, a broken script).
[[noreturn]] void machine_fatal(const char* format, ...);
// A setting from the environment that cannot be used: one line on stderr naming it, its value,
// what is wrong and what is used instead; the program goes on.
void setting_ignored(const char* name, const char* value, const std::string& why, const std::string& instead);

}  // namespace pc
