// The library's DMA side against the 8237 model: the programming sequence, the ring's place in
// memory and the count the mixer reads its play position from.
#include <gtest/gtest.h>

#include "sound/dma_buffer.h"
#include "tests/sound/card_fixture.h"

namespace soundtest {
namespace {

using Writes = std::vector<std::pair<uint16_t, uint8_t>>;

TEST_F(CardTest, DmaStartProgramsTheChannelInOrder)
{
    PortRecorder ports;
    pc::bus_map(0x00, 0x0F, &ports);
    pc::bus_map(0x81, 0x8F, &ports);
    pc::bus_map(0xC0, 0xDF, &ports);
    DMAStart(1, pc_mem(0x2A000, 4096), 4096, DMA_MODE_READ_AUTO);
    EXPECT_EQ(ports.writes, (Writes{{0x0A, 0x05}, {0x0B, 0x59}, {0x0C, 0}, {0x02, 0x00}, {0x02, 0xA0},
                                   {0x83, 0x02}, {0x0C, 0}, {0x03, 0xFF}, {0x03, 0x0F}, {0x0A, 0x01}}));
    ports.writes.clear();
    // A word channel addresses words: bit 16 of the address becomes bit 15 of the register.
    DMAStart(5, pc_mem(0x3A000, 4096), 4096, DMA_MODE_READ_AUTO);
    EXPECT_EQ(ports.writes, (Writes{{0xD4, 0x05}, {0xD6, 0x59}, {0xD8, 0}, {0xC4, 0x00}, {0xC4, 0xD0},
                                   {0x8B, 0x03}, {0xD8, 0}, {0xC6, 0xFF}, {0xC6, 0x07}, {0xD4, 0x01}}));
    ports.writes.clear();
    DMAStop(5);
    EXPECT_EQ(ports.writes, (Writes{{0xD4, 0x05}, {0xD8, 0}}));
}

TEST_F(CardTest, TheRingNeverCrossesA64KPage)
{
    struct Case {
        uint32_t block, ring;
    };
    for (const Case& c : {Case{0x1F800, 0x20800}, Case{0x30000, 0x30000}}) {
        pc::dos_alloc_place_next_at(c.block);
        uint8_t* ring = DMAAllocMem(4096);
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(pc_phys(ring), c.ring);
        DMAFreeMem(ring);
    }
}

TEST_F(CardTest, TheCountRunsDownAndReloadsOnEveryPass)
{
    pc::Dma8237& dma = *pc::dma_controller();
    uint8_t bytes[4096];
    DMAStart(1, pc_mem(0x40000, 4096), 4096, DMA_MODE_READ_AUTO);
    EXPECT_EQ(DMAGetTodo(1), 4095u);
    EXPECT_EQ(dma.read(1, bytes, 4095), 4095u);
    EXPECT_EQ(DMAGetTodo(1), 0u);
    EXPECT_EQ(dma.read(1, bytes, 11), 11u);
    EXPECT_EQ(DMAGetTodo(1), 4085u);  // 0, then 4095 again, then ten more
    // Word channels count words; the library reads bytes.
    DMAStart(5, pc_mem(0x50000, 4096), 4096, DMA_MODE_READ_AUTO);
    EXPECT_EQ(DMAGetTodo(5), 4094u);
    EXPECT_EQ(dma.read(5, bytes, 100), 100u);
    EXPECT_EQ(DMAGetTodo(5), 3994u);
    // A masked channel moves nothing.
    DMAStop(1);
    EXPECT_EQ(dma.read(1, bytes, 10), 0u);
}

TEST_F(CardTest, ASingleTransferEndsAtItsTerminalCount)
{
    pc::Dma8237& dma = *pc::dma_controller();
    uint8_t* memory = pc_mem(0x40000, 16);
    for (int i = 0; i < 16; ++i)
        memory[i] = static_cast<uint8_t>(i);
    uint8_t bytes[32] = {};
    DMAStart(3, memory, 16, DMA_MODE_READ);
    EXPECT_EQ(dma.read(3, bytes, 32), 16u);
    EXPECT_EQ(bytes[15], 15);
    EXPECT_FALSE(dma.feeding(3));
}

}  // namespace
}  // namespace soundtest
