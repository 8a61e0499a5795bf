#include "platform/present/scan_codes.h"

#include <array>
#include <cstddef>

namespace pc {
namespace {

struct UsageKey {
    uint8_t usage;
    ScanCode key;
};

constexpr ScanCode plain(uint8_t code) { return {code, false}; }
constexpr ScanCode grey(uint8_t code) { return {code, true}; }

// USB HID usage page 7 to set 1. Pause/Break is left out: its six-byte make-only sequence would
// reach the program's keyboard handler as a Ctrl and a Num Lock press.
constexpr UsageKey kKeys[] = {
    {0x04, plain(0x1E)}, {0x05, plain(0x30)}, {0x06, plain(0x2E)}, {0x07, plain(0x20)},  // A-D
    {0x08, plain(0x12)}, {0x09, plain(0x21)}, {0x0A, plain(0x22)}, {0x0B, plain(0x23)},  // E-H
    {0x0C, plain(0x17)}, {0x0D, plain(0x24)}, {0x0E, plain(0x25)}, {0x0F, plain(0x26)},  // I-L
    {0x10, plain(0x32)}, {0x11, plain(0x31)}, {0x12, plain(0x18)}, {0x13, plain(0x19)},  // M-P
    {0x14, plain(0x10)}, {0x15, plain(0x13)}, {0x16, plain(0x1F)}, {0x17, plain(0x14)},  // Q-T
    {0x18, plain(0x16)}, {0x19, plain(0x2F)}, {0x1A, plain(0x11)}, {0x1B, plain(0x2D)},  // U-X
    {0x1C, plain(0x15)}, {0x1D, plain(0x2C)},                                            // Y Z
    {0x1E, plain(0x02)}, {0x1F, plain(0x03)}, {0x20, plain(0x04)}, {0x21, plain(0x05)},  // 1-4
    {0x22, plain(0x06)}, {0x23, plain(0x07)}, {0x24, plain(0x08)}, {0x25, plain(0x09)},  // 5-8
    {0x26, plain(0x0A)}, {0x27, plain(0x0B)},                                            // 9 0
    {0x28, plain(0x1C)}, {0x29, plain(0x01)}, {0x2A, plain(0x0E)}, {0x2B, plain(0x0F)},  // Enter Esc Bksp Tab
    {0x2C, plain(0x39)}, {0x2D, plain(0x0C)}, {0x2E, plain(0x0D)}, {0x2F, plain(0x1A)},  // Space - = [
    {0x30, plain(0x1B)}, {0x31, plain(0x2B)}, {0x32, plain(0x2B)}, {0x33, plain(0x27)},  // ] \ # ;
    {0x34, plain(0x28)}, {0x35, plain(0x29)}, {0x36, plain(0x33)}, {0x37, plain(0x34)},  // ' ` , .
    {0x38, plain(0x35)}, {0x39, plain(0x3A)},                                            // / CapsLock
    {0x3A, plain(0x3B)}, {0x3B, plain(0x3C)}, {0x3C, plain(0x3D)}, {0x3D, plain(0x3E)},  // F1-F4
    {0x3E, plain(0x3F)}, {0x3F, plain(0x40)}, {0x40, plain(0x41)}, {0x41, plain(0x42)},  // F5-F8
    {0x42, plain(0x43)}, {0x43, plain(0x44)}, {0x44, plain(0x57)}, {0x45, plain(0x58)},  // F9-F12
    {0x46, grey(0x37)},  {0x47, plain(0x46)},                                            // PrtSc ScrollLock
    {0x49, grey(0x52)},  {0x4A, grey(0x47)},  {0x4B, grey(0x49)},  {0x4C, grey(0x53)},   // Ins Home PgUp Del
    {0x4D, grey(0x4F)},  {0x4E, grey(0x51)},  {0x4F, grey(0x4D)},  {0x50, grey(0x4B)},   // End PgDn Right Left
    {0x51, grey(0x50)},  {0x52, grey(0x48)},                                             // Down Up
    {0x53, plain(0x45)}, {0x54, grey(0x35)},  {0x55, plain(0x37)}, {0x56, plain(0x4A)},  // NumLock KP/ KP* KP-
    {0x57, plain(0x4E)}, {0x58, grey(0x1C)},                                             // KP+ KPEnter
    {0x59, plain(0x4F)}, {0x5A, plain(0x50)}, {0x5B, plain(0x51)}, {0x5C, plain(0x4B)},  // KP1-KP4
    {0x5D, plain(0x4C)}, {0x5E, plain(0x4D)}, {0x5F, plain(0x47)}, {0x60, plain(0x48)},  // KP5-KP8
    {0x61, plain(0x49)}, {0x62, plain(0x52)}, {0x63, plain(0x53)},                       // KP9 KP0 KP.
    {0x64, plain(0x56)}, {0x65, grey(0x5D)},                                             // 102nd key, Menu
    {0x87, plain(0x73)}, {0x88, plain(0x70)}, {0x89, plain(0x7D)}, {0x8A, plain(0x79)},  // Int'l 1-4
    {0x8B, plain(0x7B)},                                                                 // Int'l 5
    {0xE0, plain(0x1D)}, {0xE1, plain(0x2A)}, {0xE2, plain(0x38)}, {0xE3, grey(0x5B)},   // LCtrl LShift LAlt LGui
    {0xE4, grey(0x1D)},  {0xE5, plain(0x36)}, {0xE6, grey(0x38)},  {0xE7, grey(0x5C)},   // RCtrl RShift RAlt RGui
};

constexpr std::array<ScanCode, 256> build_table()
{
    std::array<ScanCode, 256> table{};
    for (const UsageKey& k : kKeys)
        table[k.usage] = k.key;
    return table;
}

constexpr std::array<ScanCode, 256> kTable = build_table();

}  // namespace

ScanCode set1_scan_code(int usage)
{
    if (usage < 0 || usage >= static_cast<int>(kTable.size()))
        return {};
    return kTable[static_cast<std::size_t>(usage)];
}

int set1_bytes(ScanCode key, bool release, uint8_t bytes[2])
{
    if (key.code == 0)
        return 0;
    int n = 0;
    if (key.extended)
        bytes[n++] = 0xE0;
    bytes[n++] = release ? static_cast<uint8_t>(key.code | 0x80) : key.code;
    return n;
}

}  // namespace pc
