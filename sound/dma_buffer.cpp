/*
 * Takes one block of DOS memory and runs an 8237 channel over it. DMAAllocMem picks the part of
 * the block that a channel can reach without crossing a page, DMAStart programs the channel from
 * the port table, and DMAGetTodo reads back how far it has come. The selector in uDMASel is shared
 * by allocation and freeing, so a second allocation before DMAFreeMem would lose the first block.
 */
#include "sound/dma_buffer.h"

#include "platform/pc.h"

namespace {

constexpr DMAChannelPorts channel(uint8_t ch, uint16_t page, uint16_t address, uint16_t count,
                                  uint16_t mask, uint16_t mode, uint16_t flipflop)
{
    // Both controllers number their channels 0 to 3, so channel 5 becomes 1: mask on 5, mask off
    // 1, read mode 49h, write mode 45h.
    const uint8_t low = ch & 3;
    return {static_cast<uint8_t>(4 + low), low, page, address, count, mask, mode, flipflop,
            static_cast<uint8_t>(0x48 + low), static_cast<uint8_t>(0x44 + low)};
}

// The DOS-memory selector of the one ring block, kept for freeing it.
uint16_t uDMASel = 0;

bool wordChannel(uint8_t ch) { return ch >= 4; }

uint16_t readCount(const DMAChannelPorts& d)
{
    // The chip hands out the low byte first, provided the flip-flop was cleared; reading both
    // bytes leaves it ready for another pair.
    const uint8_t low = pc_inb(d.Count);
    const uint8_t high = pc_inb(d.Count);
    return static_cast<uint16_t>(low | (high << 8));
}

}  // namespace

const DMAChannelPorts DMA[8] = {
    channel(0, 0x87, 0x00, 0x01, 0x0A, 0x0B, 0x0C), channel(1, 0x83, 0x02, 0x03, 0x0A, 0x0B, 0x0C),
    channel(2, 0x81, 0x04, 0x05, 0x0A, 0x0B, 0x0C), channel(3, 0x82, 0x06, 0x07, 0x0A, 0x0B, 0x0C),
    channel(4, 0x8F, 0xC0, 0xC2, 0xD4, 0xD6, 0xD8), channel(5, 0x8B, 0xC4, 0xC6, 0xD4, 0xD6, 0xD8),
    channel(6, 0x89, 0xC8, 0xCA, 0xD4, 0xD6, 0xD8), channel(7, 0x8A, 0xCC, 0xCE, 0xD4, 0xD6, 0xD8),
};

uint8_t* DMAAllocMem(uint32_t size)
{
    // Twice the size, so that one half of the block always lies within a single 64 KB page.
    PCRegs regs;
    regs.eax = 0x0100;
    // DOS memory is counted in 16-byte paragraphs, rounded up: a size of 4096 asks for 512.
    regs.ebx = (2 * size + 15) / 16;
    pc_int86(0x31, regs);
    if (regs.cflag)
        return nullptr;
    uDMASel = static_cast<uint16_t>(regs.edx);
    const uint32_t start = (regs.eax & 0xFFFF) * 16u;
    // With start 1F000h and size 2000h the first half would end at 20FFFh, in the next page, so
    // the second half at 21000h is used.
    const uint32_t physical = start / 65536 == (start + size - 1) / 65536 ? start : start + size;
    return pc_mem(physical, size);
}

void DMAFreeMem(uint8_t* /*buffer*/)
{
    PCRegs regs;
    regs.eax = 0x0101;
    regs.edx = uDMASel;
    pc_int86(0x31, regs);
    uDMASel = 0;
}

void DMAStart(uint8_t ch, const uint8_t* buffer, uint32_t length, uint8_t mode)
{
    const DMAChannelPorts& d = DMA[ch & 7];
    const uint32_t physical = pc_phys(buffer);
    const uint8_t page = static_cast<uint8_t>(physical >> 16);
    uint16_t address, count;
    // Channels 4 to 7 count in 16-bit words, and the chip transfers one more than its count: 4096
    // bytes give 2047 here and 4095 on a byte channel.
    if (wordChannel(ch)) {
        address = static_cast<uint16_t>(physical >> 1);
        count = static_cast<uint16_t>(length / 2 - 1);
    } else {
        address = static_cast<uint16_t>(physical);
        count = static_cast<uint16_t>(length - 1);
    }
    static constexpr uint8_t kAutoInit = 0x10;
    uint8_t modeByte = 0;
    switch (mode & 3) {
    case DMA_MODE_WRITE: modeByte = d.WriteMode; break;
    case DMA_MODE_READ: modeByte = d.ReadMode; break;
    case DMA_MODE_WRITE_AUTO: modeByte = d.WriteMode + kAutoInit; break;
    case DMA_MODE_READ_AUTO: modeByte = d.ReadMode + kAutoInit; break;
    }
    // The channel stays masked until address, page and count are all in place, so no transfer runs
    // on a half-written setup. The flip-flop is cleared before each byte pair so that the low byte
    // lands first.
    pc_outb(d.Mask, d.MaskOn);
    pc_outb(d.Mode, modeByte);
    pc_outb(d.FlipFlop, 0);
    pc_outb(d.Address, address & 0xFF);
    pc_outb(d.Address, address >> 8);
    pc_outb(d.Page, page);
    pc_outb(d.FlipFlop, 0);
    pc_outb(d.Count, count & 0xFF);
    pc_outb(d.Count, count >> 8);
    pc_outb(d.Mask, d.MaskOff);
}

void DMAStop(uint8_t ch)
{
    const DMAChannelPorts& d = DMA[ch & 7];
    pc_outb(d.Mask, d.MaskOn);
    pc_outb(d.FlipFlop, 0);
}

uint32_t DMAGetTodo(uint8_t ch)
{
    const DMAChannelPorts& d = DMA[ch & 7];
    // Interrupts are held off so that no handler can disturb the flip-flop between the byte reads.
    pc_cli();
    pc_outb(d.FlipFlop, 0);
    uint16_t first = readCount(d);
    uint16_t second = readCount(d);
    // The count moves while it is read a byte at a time; two readings close together are a
    // consistent one.
    while (static_cast<int16_t>(first - second) > 64 || static_cast<int16_t>(first - second) < -64) {
        first = readCount(d);
        second = readCount(d);
    }
    pc_sti();
    // A word channel's count is turned into bytes: 2047 gives 4094.
    return wordChannel(ch) ? second * 2u : second;
}
