// Keys as an AT keyboard sends them: set-1 scan codes, found by physical key position (a host
// window's key events) or by name (a headless input script). One table serves both.
#pragma once

#include <cstdint>
#include <string_view>

namespace pc {

struct ScanCode {
    uint8_t code = 0;       // make code; 0 for a key the AT keyboard does not have
    bool extended = false;  // a grey key: its make and break are preceded by E0h
};

// The key at USB HID keyboard usage `usage` (SDL's scancodes are these usages, so the position
// on the keyboard counts, not the layout's letter).
ScanCode set1_scan_code(int usage);

// The key called `name`, in any case: "Esc", "A", "0", "F12", "Up", "KpEnter", "LCtrl" (or
// "Ctrl"), ...; no code for an unknown name.
ScanCode set1_scan_code_named(std::string_view name);

// The bytes a press (make) or release (break = make | 80h) of `key` puts into the keyboard
// controller: 0, 1 or 2 of them, written to `bytes`.
int set1_bytes(ScanCode key, bool release, uint8_t bytes[2]);

}  // namespace pc
