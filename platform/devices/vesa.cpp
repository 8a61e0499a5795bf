#include "platform/devices/vesa.h"

#include <cstring>

namespace pc {

namespace {

constexpr uint16_t kOk = 0x004F, kFailed = 0x014F;

void put16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void put32(uint8_t* p, uint32_t v)
{
    put16(p, static_cast<uint16_t>(v));
    put16(p + 2, static_cast<uint16_t>(v >> 16));
}

// The caller's ES:DI buffer in conventional memory.
uint8_t* es_di(const PCRealModeCall& call, uint32_t length)
{
    return pc_mem(static_cast<uint32_t>(call.es) * 16 + (call.edi & 0xFFFF), length);
}

void set_ax(PCRealModeCall& call, uint16_t ax) { call.eax = (call.eax & 0xFFFF0000u) | ax; }

}  // namespace

Vesa::Vesa(Vga& vga) : vga_(vga)
{
    real_mode_service(0x10, [this](PCRealModeCall& call) { return serve(call); });
}

bool Vesa::serve(PCRealModeCall& call)
{
    uint16_t ax = call.eax & 0xFFFF;
    if ((ax >> 8) != 0x4F)
        return false;
    uint16_t bx = call.ebx & 0xFFFF, cx = call.ecx & 0xFFFF, dx = call.edx & 0xFFFF;
    switch (ax & 0xFF) {
    case 0x00: {
        // Controller information: the strings and the mode list live in the block itself.
        uint8_t* info = es_di(call, 256);
        uint32_t seg_off = static_cast<uint32_t>(call.es) << 16 | (call.edi & 0xFFFF);
        std::memset(info, 0, 256);
        std::memcpy(info, "VESA", 4);
        put16(info + 4, 0x0102);
        put32(info + 6, seg_off + 0x40);              // OEM string
        put32(info + 10, 0);                          // capabilities: 6-bit DAC
        put32(info + 14, seg_off + 0x30);             // mode list
        put16(info + 18, kVramSize / kBankSize);      // memory in 64 KB blocks
        put16(info + 0x30, kVesaMode);
        put16(info + 0x32, 0xFFFF);
        std::memcpy(info + 0x40, "VGA", 4);
        set_ax(call, kOk);
        return true;
    }
    case 0x01: {
        if ((cx & 0x1FF) != kVesaMode) {
            set_ax(call, kFailed);
            return true;
        }
        uint8_t* mode = es_di(call, 256);
        std::memset(mode, 0, 256);
        put16(mode + 0, 0x001B);   // supported, extended information, colour, graphics
        mode[2] = 0x07;            // window A: exists, readable, writable
        mode[3] = 0x07;            // window B likewise
        put16(mode + 4, 64);       // granularity, KB
        put16(mode + 6, 64);       // window size, KB
        put16(mode + 8, 0xA000);
        put16(mode + 10, 0xA000);
        put32(mode + 12, 0);
        put16(mode + 16, 640);
        put16(mode + 18, 640);
        put16(mode + 20, 480);
        mode[22] = 8;
        mode[23] = 16;
        mode[24] = 1;   // planes
        mode[25] = 8;   // bits per pixel
        mode[26] = 1;   // banks
        mode[27] = 4;   // packed pixel
        mode[28] = 0;
        mode[29] = static_cast<uint8_t>(kVramSize / (640 * 480) - 1);   // image pages
        mode[30] = 1;
        set_ax(call, kOk);
        return true;
    }
    case 0x02: {
        int mode = bx & 0x1FF;
        bool clear = !(bx & 0x8000);
        if (mode == kVesaMode || mode == 0x13 || mode == 0x03) {
            vga_.set_mode(mode, clear);
            set_ax(call, kOk);
        } else {
            set_ax(call, kFailed);
        }
        return true;
    }
    case 0x03:
        call.ebx = (call.ebx & 0xFFFF0000u) | static_cast<uint16_t>(vga_.mode());
        set_ax(call, kOk);
        return true;
    case 0x05: {
        uint8_t bh = bx >> 8, bl = bx & 0xFF;
        if (bl > 1) {
            set_ax(call, kFailed);
        } else if (bh == 0) {
            // Windows A and B share one bank, so either sets both.
            set_ax(call, vga_.set_bank(dx) ? kOk : kFailed);
        } else if (bh == 1) {
            call.edx = (call.edx & 0xFFFF0000u) | vga_.bank();
            set_ax(call, kOk);
        } else {
            set_ax(call, kFailed);
        }
        return true;
    }
    case 0x04:
    case 0x06:
    case 0x07:
        // Save/restore state, logical line length and display start: accepted, not modelled.
        set_ax(call, kOk);
        return true;
    default:
        set_ax(call, kFailed);
        return true;
    }
}

}  // namespace pc
