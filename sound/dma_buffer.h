// The DMA side of the sound library: the one conventional-memory ring the card plays from and
// the 8237 channel programmed over it.
#pragma once

#include <cstdint>

// Transfer modes of DMAStart.
enum : uint8_t {
    DMA_MODE_WRITE = 0,       // device to memory
    DMA_MODE_READ = 1,        // memory to device
    DMA_MODE_WRITE_AUTO = 2,  // device to memory, auto-initialising
    DMA_MODE_READ_AUTO = 3,   // memory to device, auto-initialising
};

struct DMAChannelPorts {
    uint8_t MaskOn;
    uint8_t MaskOff;
    uint16_t Page;
    uint16_t Address;
    uint16_t Count;
    uint16_t Mask;
    uint16_t Mode;
    uint16_t FlipFlop;
    uint8_t ReadMode;
    uint8_t WriteMode;
};

extern const DMAChannelPorts DMA[8];

// A buffer of `size` bytes (at most 32 KB) in conventional memory that does not cross a 64 KB
// physical page; null when DOS has no block to give.
uint8_t* DMAAllocMem(uint32_t size);
// Frees the block DMAAllocMem took (the pointer is not needed: there is only one block).
void DMAFreeMem(uint8_t* buffer);
void DMAStart(uint8_t channel, const uint8_t* buffer, uint32_t length, uint8_t mode);
void DMAStop(uint8_t channel);
// Bytes still to transfer in the current pass, minus one (the channel's current count).
uint32_t DMAGetTodo(uint8_t channel);
