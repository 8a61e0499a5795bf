// Conventional memory: one megabyte whose offsets are physical addresses, and the DOS memory
// blocks that DPMI function 0100h hands out of it.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>

#include "platform/board.h"

namespace pc {

namespace {

// DOS and the program's own image sit below 64 KB; blocks come from there up to the VGA window.
constexpr uint32_t kDosFirst = 0x10000;
// Exclusive end. Blocks start between 10000h and 9FFF0h, so their segments run from 1000h to 9FFFh
// and 0 is free to mean failure.
constexpr uint32_t kDosEnd = PC_VIDEO;

struct Memory {
    std::unique_ptr<uint8_t[]> bytes{new uint8_t[PC_MEMORY_SIZE]()};
    std::map<uint32_t, uint32_t> blocks;   // start → length, both in bytes, paragraph aligned
    // Only meaningful while place_next is set; reset_memory() clears the flag alone.
    uint32_t place_next_at = 0;
    bool place_next = false;
};

Memory& memory()
{
    static Memory m;
    return m;
}

// The range must lie inside the DOS area and meet no block. Blocks are sorted and never overlap,
// so checking the nearest neighbour on each side is enough.
bool fits(const Memory& m, uint32_t start, uint32_t length)
{
    if (start < kDosFirst || start + length > kDosEnd)
        return false;
    auto next = m.blocks.lower_bound(start);
    if (next != m.blocks.end() && next->first < start + length)
        return false;
    if (next != m.blocks.begin()) {
        auto prev = std::prev(next);
        // A block that ends exactly at start is no conflict, so blocks may touch.
        if (prev->first + prev->second > start)
            return false;
    }
    return true;
}

// Walks the blocks in address order, with `at` as the end of the space covered so far. With one
// block of 10000h bytes at 20000h, the gaps are 10000h below and 70000h above, and 70000h is
// returned.
uint32_t largest_free(const Memory& m)
{
    uint32_t largest = 0, at = kDosFirst;
    for (const auto& [start, length] : m.blocks) {
        if (start > at)
            largest = std::max(largest, start - at);
        at = std::max(at, start + length);
    }
    return std::max(largest, kDosEnd > at ? kDosEnd - at : 0);
}

}  // namespace

// The buffer is cleared in place and not replaced, so host pointers handed out earlier still point
// into it.
void reset_memory()
{
    Memory& m = memory();
    std::memset(m.bytes.get(), 0, PC_MEMORY_SIZE);
    m.blocks.clear();
    m.place_next = false;
}

uint16_t dos_alloc(uint32_t paragraphs)
{
    Memory& m = memory();
    // The upper limit is 9000h paragraphs, which also keeps the multiplication by 16 far from
    // overflow.
    if (paragraphs == 0 || paragraphs > (kDosEnd - kDosFirst) / 16)
        return 0;
    uint32_t length = paragraphs * 16;
    uint32_t start = 0;
    if (m.place_next) {
        // Cleared before the check, so a request that does not fit uses up the placement too.
        m.place_next = false;
        start = m.place_next_at & ~15u;
        if (!fits(m, start, length))
            return 0;
    } else {
        // First fit.
        uint32_t at = kDosFirst;
        // Moves `at` past each block until the gap before the next one is large enough. With 1000h
        // bytes taken at 10000h, a request for 100h paragraphs lands at 11000h, segment 1100h.
        for (const auto& [s, l] : m.blocks) {
            if (s >= at + length)
                break;
            at = std::max(at, s + l);
        }
        if (!fits(m, at, length))
            return 0;
        start = at;
    }
    m.blocks[start] = length;
    return static_cast<uint16_t>(start >> 4);
}

// Only the segment a block starts at frees it; one inside a block, or freed already, gives false.
bool dos_free(uint16_t segment)
{
    return memory().blocks.erase(static_cast<uint32_t>(segment) << 4) == 1;
}

void dos_alloc_place_next_at(uint32_t physical)
{
    memory().place_next_at = physical;
    memory().place_next = true;
}

// False means the function is not one of these two, and the registers are left untouched.
bool dpmi_memory_service(PCRegs& regs)
{
    uint16_t function = regs.eax & 0xFFFF;
    if (function == 0x0100) {
        uint16_t segment = dos_alloc(regs.ebx & 0xFFFF);
        if (!segment) {
            regs.cflag = true;
            regs.eax = (regs.eax & 0xFFFF0000u) | 0x0008;   // insufficient memory
            // A program can ask for FFFFh paragraphs, which cannot succeed, to learn the largest
            // size from BX.
            regs.ebx = (regs.ebx & 0xFFFF0000u) | (largest_free(memory()) / 16);
            return true;
        }
        // Flat memory: the block's selector is its segment value.
        regs.eax = (regs.eax & 0xFFFF0000u) | segment;
        regs.edx = (regs.edx & 0xFFFF0000u) | segment;
        regs.cflag = false;
        return true;
    }
    if (function == 0x0101) {
        bool freed = dos_free(regs.edx & 0xFFFF);
        regs.cflag = !freed;
        if (!freed)
            regs.eax = (regs.eax & 0xFFFF0000u) | 0x8022;   // invalid selector
        return true;
    }
    return false;
}

}  // namespace pc

uint8_t* pc_mem(uint32_t physical, uint32_t length)
{
    // Subtracting instead of adding keeps a huge length from wrapping round and passing.
    if (physical > PC_MEMORY_SIZE || length > PC_MEMORY_SIZE - physical)
        pc::machine_fatal("access to %05Xh..+%Xh outside conventional memory", physical, length);
    // The part of the video window handed out must show the bank behind it.
    constexpr uint32_t kWindowEnd = PC_VIDEO + 0x10000;
    if (physical < kWindowEnd && physical + length > PC_VIDEO) {
        // Only the overlap is touched: 20h bytes at 9FFF0h give window offset 0 and length 10h.
        const uint32_t from = std::max(physical, PC_VIDEO), to = std::min(physical + length, kWindowEnd);
        pc::board().vga.touch_window(from - PC_VIDEO, to - from);
    }
    return pc::memory().bytes.get() + physical;
}

// Neither checks the range nor touches the video window, as pc_mem() does; the caller keeps
// `physical` inside the megabyte.
uint8_t* pc::raw_memory(uint32_t physical)
{
    return memory().bytes.get() + physical;
}

uint32_t pc_phys(const void* pointer)
{
    auto p = reinterpret_cast<uintptr_t>(pointer);
    auto base = reinterpret_cast<uintptr_t>(pc::memory().bytes.get());
    if (p < base || p >= base + PC_MEMORY_SIZE)
        pc::machine_fatal("pc_phys of a pointer outside conventional memory");
    return static_cast<uint32_t>(p - base);
}
