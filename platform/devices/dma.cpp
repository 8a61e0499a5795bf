/*
 * Emulates a pair of DMA controllers: port writes program the channels, and read() then copies
 * guest memory to a device while moving the same address and count registers that port reads
 * report. The public methods take one non-recursive mutex, so the helpers ending in _locked and
 * the two register helpers expect it to be held already. A transfer advances only when a device
 * calls read(). dma_install() must run before dma_controller() returns anything but null.
 */
#include "platform/devices/dma.h"

#include "platform/pc.h"

namespace pc {

namespace {

// Page register port of each channel.
constexpr uint16_t kPagePort[8] = {0x87, 0x83, 0x81, 0x82, 0x8F, 0x8B, 0x89, 0x8A};

constexpr uint8_t kTransferMask = 0x0C, kReadTransfer = 0x08, kAutoInit = 0x10, kDecrement = 0x20;
constexpr uint8_t kCascade = 0xC0;

std::unique_ptr<Dma8237> g_dma;

uint8_t memory_byte(uint32_t physical)
{
    // The controllers address 16 MB; only the first megabyte is populated here.
    return physical < PC_MEMORY_SIZE ? *pc_mem(physical) : 0xFF;
}

}  // namespace

// The machine outlives every device (also while the program exits): leave it nothing to call.
Dma8237::~Dma8237() { bus_unmap(this); }

Dma8237::ChannelState Dma8237::channel(int ch) const
{
    std::lock_guard<std::mutex> hold(lock_);
    const Channel& c = channels_[ch & 7];
    return {c.base_address, c.current_address, c.base_count, c.current_count, c.mode, c.page, c.masked};
}

// Cascade needs both top mode bits, so the comparison is against the whole mask; mode 0x48 has one
// of them set and still feeds. The range check lets callers pass -1 as a channel.
bool Dma8237::feeding_locked(int ch) const
{
    if (ch < 0 || ch > 7 || ch == 4)
        return false;
    const Channel& c = channels_[ch];
    return !c.masked && (c.mode & kTransferMask) == kReadTransfer && (c.mode & kCascade) != kCascade;
}

bool Dma8237::feeding(int ch) const
{
    std::lock_guard<std::mutex> hold(lock_);
    return feeding_locked(ch);
}

// The answer is a snapshot: the lock is released on return, so the channel may be masked before
// the device calls read(), which checks again and then returns 0.
int Dma8237::feeding_channel(int preferred) const
{
    std::lock_guard<std::mutex> hold(lock_);
    if (feeding_locked(preferred))
        return preferred;
    for (int ch = 0; ch < 8; ++ch)
        if (feeding_locked(ch))
            return ch;
    return -1;
}

size_t Dma8237::read(int ch, uint8_t* out, size_t bytes)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (!feeding_locked(ch))
        return 0;
    Channel& c = channels_[ch];
    const bool words = ch >= 4;
    const int unit = words ? 2 : 1;
    const int direction = (c.mode & kDecrement) ? -1 : 1;
    size_t moved = 0;
    // An odd last byte on a word channel is left unwritten. With auto-initialisation the loop
    // carries on from the base, so a request longer than the block receives it repeatedly.
    while (moved + unit <= bytes) {
        if (words) {
            // Word channels address words: the page's bit 0 is not used, A1-A16 come from the
            // address register.
            const uint32_t physical = (uint32_t(c.page & 0xFE) << 16) | (uint32_t(c.current_address) << 1);
            out[moved] = memory_byte(physical);
            out[moved + 1] = memory_byte(physical + 1);
        } else {
            out[moved] = memory_byte((uint32_t(c.page) << 16) | c.current_address);
        }
        moved += unit;
        // The address wraps at 16 bits without carrying into the page, so a transfer stays inside
        // its page.
        c.current_address = static_cast<uint16_t>(c.current_address + direction);
        // The test uses the value before the decrement, so a count of N moves N + 1 units: 3 moves
        // four. A single transfer therefore ends with its count at 0xFFFF.
        if (c.current_count-- == 0) {
            // Terminal count: auto-initialisation reloads the base registers, a single transfer
            // ends by masking its channel.
            if (c.mode & kAutoInit) {
                c.current_address = c.base_address;
                c.current_count = c.base_count;
            } else {
                c.masked = true;
                break;
            }
        }
    }
    return moved;
}

uint8_t Dma8237::in(uint16_t port)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (port <= 0x0F)
        return read_register(0, port);
    // The second controller's registers sit on even ports: 0xD4 gives (0xD4 - 0xC0) >> 1 = 0x0A,
    // the single mask register.
    if (port >= 0xC0 && port <= 0xDF)
        return (port & 1) ? 0xFF : read_register(1, (port - 0xC0) >> 1);
    for (int ch = 0; ch < 8; ++ch)
        if (kPagePort[ch] == port)
            return channels_[ch].page;
    return 0xFF;
}

void Dma8237::out(uint16_t port, uint8_t value)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (port <= 0x0F) {
        write_register(0, port, value);
        return;
    }
    if (port >= 0xC0 && port <= 0xDF) {
        if (!(port & 1))
            write_register(1, (port - 0xC0) >> 1, value);
        return;
    }
    for (int ch = 0; ch < 8; ++ch)
        if (kPagePort[ch] == port)
            channels_[ch].page = value;
}

uint8_t Dma8237::read_register(int controller, int reg)
{
    Controller& k = controllers_[controller];
    if (reg < 8) {
        const Channel& c = channels_[controller * 4 + (reg >> 1)];
        // The whole register is latched when its low byte is read, so the two halves always
        // belong together even while a transfer moves it.
        if (!k.flip_flop)
            k.latch = (reg & 1) ? c.current_count : c.current_address;
        const uint8_t value = k.flip_flop ? static_cast<uint8_t>(k.latch >> 8) : static_cast<uint8_t>(k.latch);
        // One flip-flop serves all four channels of a controller, for reads and writes alike, so
        // an odd number of accesses swaps the halves until register 0x0C or 0x0D resets it.
        k.flip_flop = !k.flip_flop;
        return value;
    }
    if (reg == 8) {
        // Status: terminal count and request bits are not modelled.
        return 0;
    }
    return 0xFF;
}

void Dma8237::write_register(int controller, int reg, uint8_t value)
{
    Controller& k = controllers_[controller];
    if (reg < 8) {
        Channel& c = channels_[controller * 4 + (reg >> 1)];
        uint16_t& base = (reg & 1) ? c.base_count : c.base_address;
        uint16_t& current = (reg & 1) ? c.current_count : c.current_address;
        base = k.flip_flop ? static_cast<uint16_t>((base & 0x00FF) | (value << 8))
                           : static_cast<uint16_t>((base & 0xFF00) | value);
        // Each half written reloads the whole current register. From base 0x1234, writing 0xFF
        // then 0x0F gives 0x12FF, then 0x0FFF, in both.
        current = base;
        k.flip_flop = !k.flip_flop;
        return;
    }
    switch (reg) {
    case 0x0A:
        // Bits 0-1 pick the channel and bit 2 the new state: 0x05 masks channel 1 of this
        // controller, 0x01 unmasks it.
        channels_[controller * 4 + (value & 3)].masked = (value & 4) != 0;
        break;
    case 0x0B:
        channels_[controller * 4 + (value & 3)].mode = value;
        break;
    case 0x0C:
        k.flip_flop = false;
        break;
    case 0x0D:  // master clear
        k.flip_flop = false;
        for (int i = 0; i < 4; ++i)
            channels_[controller * 4 + i].masked = true;
        break;
    case 0x0E:
        for (int i = 0; i < 4; ++i)
            channels_[controller * 4 + i].masked = false;
        break;
    case 0x0F:
        for (int i = 0; i < 4; ++i)
            channels_[controller * 4 + i].masked = (value >> i) & 1;
        break;
    default:  // command and request registers: not modelled
        break;
    }
}

Dma8237& dma_install()
{
    // An earlier instance has to leave the bus before its replacement is mapped; references to it
    // become invalid here.
    dma_remove();
    g_dma = std::make_unique<Dma8237>();
    bus_map(0x00, 0x0F, g_dma.get());
    bus_map(0x81, 0x8F, g_dma.get());
    bus_map(0xC0, 0xDF, g_dma.get());
    return *g_dma;
}

void dma_remove()
{
    if (!g_dma)
        return;
    bus_unmap(g_dma.get());
    g_dma.reset();
}

Dma8237* dma_controller() { return g_dma.get(); }

}  // namespace pc
