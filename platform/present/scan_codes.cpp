/*
 * Turns a key, given by its number or its name, into the bytes a keyboard would send for it. A
 * single constant list feeds both lookups: the number goes through a 256-entry array built from
 * the list at compile time, while the name is searched for in the list itself. Either way the
 * result is a ScanCode, which set1_bytes then expands into bytes. A key that is not found comes
 * back with code 0, and that yields no bytes, so callers can pass a failed lookup straight on.
 */
#include "platform/present/scan_codes.h"

#include <array>
#include <cctype>
#include <cstddef>

namespace pc {
namespace {

// One row of the key list. An alias is a second accepted spelling; a null name or alias matches
// nothing.
struct Key {
    uint8_t usage;
    ScanCode key;
    const char* name = nullptr;   // lower case; keys without a name are reached by position only
    const char* alias = nullptr;
};

constexpr ScanCode plain(uint8_t code) { return {code, false}; }
// The E0 prefix tells apart keys that share a code: main Enter is plain 1C, keypad Enter is grey
// 1C.
constexpr ScanCode grey(uint8_t code) { return {code, true}; }

// USB HID usage page 7 to set 1. Pause/Break is left out: its six-byte make-only sequence would
// reach the program's keyboard handler as a Ctrl and a Num Lock press.
constexpr Key kKeys[] = {
    {0x04, plain(0x1E), "a"}, {0x05, plain(0x30), "b"}, {0x06, plain(0x2E), "c"}, {0x07, plain(0x20), "d"},
    {0x08, plain(0x12), "e"}, {0x09, plain(0x21), "f"}, {0x0A, plain(0x22), "g"}, {0x0B, plain(0x23), "h"},
    {0x0C, plain(0x17), "i"}, {0x0D, plain(0x24), "j"}, {0x0E, plain(0x25), "k"}, {0x0F, plain(0x26), "l"},
    {0x10, plain(0x32), "m"}, {0x11, plain(0x31), "n"}, {0x12, plain(0x18), "o"}, {0x13, plain(0x19), "p"},
    {0x14, plain(0x10), "q"}, {0x15, plain(0x13), "r"}, {0x16, plain(0x1F), "s"}, {0x17, plain(0x14), "t"},
    {0x18, plain(0x16), "u"}, {0x19, plain(0x2F), "v"}, {0x1A, plain(0x11), "w"}, {0x1B, plain(0x2D), "x"},
    {0x1C, plain(0x15), "y"}, {0x1D, plain(0x2C), "z"},
    {0x1E, plain(0x02), "1"}, {0x1F, plain(0x03), "2"}, {0x20, plain(0x04), "3"}, {0x21, plain(0x05), "4"},
    {0x22, plain(0x06), "5"}, {0x23, plain(0x07), "6"}, {0x24, plain(0x08), "7"}, {0x25, plain(0x09), "8"},
    {0x26, plain(0x0A), "9"}, {0x27, plain(0x0B), "0"},
    {0x28, plain(0x1C), "enter"}, {0x29, plain(0x01), "esc"}, {0x2A, plain(0x0E), "backspace"},
    {0x2B, plain(0x0F), "tab"}, {0x2C, plain(0x39), "space"}, {0x2D, plain(0x0C), "minus"},
    {0x2E, plain(0x0D), "equals"}, {0x2F, plain(0x1A), "lbracket"}, {0x30, plain(0x1B), "rbracket"},
    {0x31, plain(0x2B), "backslash"}, {0x32, plain(0x2B)},   // the non-US # key sits where \ does
    {0x33, plain(0x27), "semicolon"}, {0x34, plain(0x28), "quote"}, {0x35, plain(0x29), "backquote"},
    {0x36, plain(0x33), "comma"}, {0x37, plain(0x34), "period"}, {0x38, plain(0x35), "slash"},
    {0x39, plain(0x3A), "capslock"},
    {0x3A, plain(0x3B), "f1"}, {0x3B, plain(0x3C), "f2"}, {0x3C, plain(0x3D), "f3"}, {0x3D, plain(0x3E), "f4"},
    {0x3E, plain(0x3F), "f5"}, {0x3F, plain(0x40), "f6"}, {0x40, plain(0x41), "f7"}, {0x41, plain(0x42), "f8"},
    {0x42, plain(0x43), "f9"}, {0x43, plain(0x44), "f10"}, {0x44, plain(0x57), "f11"}, {0x45, plain(0x58), "f12"},
    {0x46, grey(0x37)},   // Print Screen
    {0x47, plain(0x46), "scrolllock"},
    {0x49, grey(0x52), "insert"}, {0x4A, grey(0x47), "home"}, {0x4B, grey(0x49), "pgup"},
    {0x4C, grey(0x53), "delete"}, {0x4D, grey(0x4F), "end"}, {0x4E, grey(0x51), "pgdn"},
    {0x4F, grey(0x4D), "right"}, {0x50, grey(0x4B), "left"}, {0x51, grey(0x50), "down"}, {0x52, grey(0x48), "up"},
    {0x53, plain(0x45), "numlock"}, {0x54, grey(0x35), "kpslash"}, {0x55, plain(0x37), "kpstar"},
    {0x56, plain(0x4A), "kpminus"}, {0x57, plain(0x4E), "kpplus"}, {0x58, grey(0x1C), "kpenter"},
    {0x59, plain(0x4F), "kp1"}, {0x5A, plain(0x50), "kp2"}, {0x5B, plain(0x51), "kp3"}, {0x5C, plain(0x4B), "kp4"},
    {0x5D, plain(0x4C), "kp5"}, {0x5E, plain(0x4D), "kp6"}, {0x5F, plain(0x47), "kp7"}, {0x60, plain(0x48), "kp8"},
    {0x61, plain(0x49), "kp9"}, {0x62, plain(0x52), "kp0"}, {0x63, plain(0x53), "kpdot"},
    {0x64, plain(0x56)}, {0x65, grey(0x5D)},                                             // 102nd key, Menu
    {0x87, plain(0x73)}, {0x88, plain(0x70)}, {0x89, plain(0x7D)}, {0x8A, plain(0x79)},  // Int'l 1-4
    {0x8B, plain(0x7B)},                                                                 // Int'l 5
    {0xE0, plain(0x1D), "lctrl", "ctrl"}, {0xE1, plain(0x2A), "lshift", "shift"},
    {0xE2, plain(0x38), "lalt", "alt"}, {0xE3, grey(0x5B)},                              // left GUI
    {0xE4, grey(0x1D), "rctrl"}, {0xE5, plain(0x36), "rshift"}, {0xE6, grey(0x38), "ralt"},
    {0xE7, grey(0x5C)},                                                                  // right GUI
};

// Usages absent from the list keep the default code 0. If two rows had the same usage, the later
// one would win here. The uint8_t usage cannot index past the 256 entries.
constexpr std::array<ScanCode, 256> build_table()
{
    std::array<ScanCode, 256> table{};
    for (const Key& k : kKeys)
        table[k.usage] = k.key;
    return table;
}

constexpr std::array<ScanCode, 256> kByUsage = build_table();

// Only `given` is folded to lower case, so names in the list must already be lower case.
bool same_name(std::string_view given, const char* name)
{
    if (!name)
        return false;
    // The index outlives the loop because both strings must end together: "f1" against "f12" stops
    // at 2 with '2' left over, so it does not match.
    std::size_t i = 0;
    for (; i < given.size() && name[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(given[i])) != name[i])
            return false;
    return i == given.size() && !name[i];
}

}  // namespace

ScanCode set1_scan_code(int usage)
{
    // SDL scancodes run beyond 255, and the signed argument may be negative, so both ends are
    // checked before the cast to an index.
    if (usage < 0 || usage >= static_cast<int>(kByUsage.size()))
        return {};
    return kByUsage[static_cast<std::size_t>(usage)];
}

ScanCode set1_scan_code_named(std::string_view name)
{
    // A linear search in list order; the first row whose name or alias matches wins.
    for (const Key& k : kKeys)
        if (same_name(name, k.name) || same_name(name, k.alias))
            return k.key;
    return {};
}

int set1_bytes(ScanCode key, bool release, uint8_t bytes[2])
{
    // Nothing is written to `bytes` in this case, so the caller must go by the returned count.
    if (key.code == 0)
        return 0;
    int n = 0;
    if (key.extended)
        bytes[n++] = 0xE0;
    // Every code in the list is below 80h, which leaves the top bit free to mark a release. The
    // right arrow, grey 4D, gives E0 4D when pressed and E0 CD when released; the letter A gives
    // 1E and 9E.
    bytes[n++] = release ? static_cast<uint8_t>(key.code | 0x80) : key.code;
    return n;
}

}  // namespace pc
