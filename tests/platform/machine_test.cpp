// The machine core: the bus, machine time, interrupt delivery through the PICs, the BIOS's
// default vectors, conventional memory and the DPMI services.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/machine.h"
#include "platform/pc.h"

namespace {

class Machine : public ::testing::Test {
protected:
    void SetUp() override { pc::reset_machine(nullptr); }
    void TearDown() override { pc::reset_machine(nullptr); }
};

std::vector<int> g_calls;
int g_ticks = 0;
bool g_flag_in_handler = true;

void count_tick()
{
    ++g_ticks;
    g_flag_in_handler = pc_interrupts_enabled();
}

void program_pit(uint16_t divisor, uint8_t command = 0x3C)
{
    pc_outb(0x43, command);
    pc_outb(0x40, divisor & 0xFF);
    pc_outb(0x40, divisor >> 8);
}

TEST_F(Machine, PortsNobodyClaimsReadFFAndEveryAccessCostsAMicrosecond)
{
    for (uint16_t port : {0x0000, 0x0220, 0x022E, 0x0388, 0x0300, 0xFFFF}) {
        pc_outb(port, 0x12);
        EXPECT_EQ(pc_inb(port), 0xFF) << std::hex << port;
    }
    uint64_t before = pc::now_ns();
    for (int i = 0; i < 10; ++i)
        pc_inb(0x300);
    EXPECT_EQ(pc::now_ns() - before, 10'000u);
}

TEST_F(Machine, TimerTicksPerSecondFollowTheDivisor)
{
    pc_setvect(0x1C, count_tick);
    for (uint32_t divisor : {23864u, 19886u, 17045u, 14914u, 13257u, 11931u, 0u, 0xFFFFu}) {
        program_pit(static_cast<uint16_t>(divisor));
        g_ticks = 0;
        pc_delay(10'000);
        double expected = 10.0 * 1193182.0 / (divisor ? divisor : 65536);
        EXPECT_NEAR(g_ticks, expected, 1.0) << "divisor " << divisor;
    }
}

TEST_F(Machine, TicksMissedWhileInterruptsWereOffAreAllDelivered)
{
    pc_setvect(0x1C, count_tick);
    program_pit(11931);   // 100 Hz
    g_ticks = 0;
    pc_cli();
    pc_delay(55);   // time passes, nothing is delivered
    EXPECT_EQ(g_ticks, 0);
    pc_sti();
    EXPECT_EQ(g_ticks, 5);

    // Likewise when the program makes no platform call for a while: five periods, five ticks.
    pc::presenter().charge(50'000'000);
    pc_inb(0x300);
    EXPECT_EQ(g_ticks, 10);
    EXPECT_FALSE(g_flag_in_handler);
    EXPECT_TRUE(pc_interrupts_enabled());
}

TEST_F(Machine, RestartingTheTimerStartsANewPeriodAtTheWrite)
{
    pc_setvect(0x1C, count_tick);
    program_pit(11931);
    pc_delay(5);   // half a period
    program_pit(11931, 0x34);
    g_ticks = 0;
    pc_delay(9);
    EXPECT_EQ(g_ticks, 0);
    pc_delay(2);
    EXPECT_EQ(g_ticks, 1);
}

TEST_F(Machine, TimerCountCanBeLatchedAndRead)
{
    program_pit(11931);
    auto read_count = [] {
        pc_outb(0x43, 0x00);
        int low = pc_inb(0x40);
        return low | pc_inb(0x40) << 8;
    };
    int first = read_count();
    pc_delay(2);   // about 2386 clocks
    int second = read_count();
    EXPECT_LE(first, 11931);
    EXPECT_GT(first, 11900);
    EXPECT_NEAR(first - second, 2386, 12);
}

void record_key()
{
    g_calls.push_back(pc_inb(0x60));
    pc_outb(0x20, 0x20);
}

TEST_F(Machine, KeyboardDeliversOneByteForEachInterrupt)
{
    pc_setvect(0x09, record_key);
    g_calls.clear();
    const std::vector<int> bytes = {0x48, 0xC8, 0xE0, 0x48, 0xE0, 0xC8, 0x1C, 0x1C, 0x1C, 0x9C};
    pc_cli();
    for (int b : bytes)
        pc::keyboard_push(static_cast<uint8_t>(b));
    pc_inb(0x300);
    EXPECT_TRUE(g_calls.empty());
    pc_sti();
    EXPECT_EQ(g_calls, bytes);
    // An empty controller reads its last byte again and requests nothing.
    EXPECT_EQ(pc_inb(0x60), 0x9C);
    EXPECT_EQ(g_calls.size(), bytes.size());

    // A byte taken by polling while interrupts were off is not announced again afterwards.
    pc_cli();
    pc::keyboard_push(0x2C);
    EXPECT_EQ(pc_inb(0x60), 0x2C);
    pc_sti();
    EXPECT_EQ(g_calls.size(), bytes.size());
}

TEST_F(Machine, BiosDefaultsAcknowledgeAndCallTheUserTick)
{
    pc_setvect(0x1C, count_tick);
    g_ticks = 0;
    program_pit(11931);
    pc_delay(30);
    EXPECT_EQ(g_ticks, 3);   // through the BIOS timer handler at vector 8
    // The BIOS keyboard handler takes the byte (nothing is left for a later reader).
    pc::keyboard_push(0x1E);
    pc_idle();
    EXPECT_EQ(pc_inb(0x64) & 1, 0);
    // After those acknowledgements nothing is left in service.
    pc_outb(0x20, 0x0B);
    EXPECT_EQ(pc_inb(0x20), 0);
}

void record_timer()
{
    g_calls.push_back(0);
    // Leaves the timer in service: no EOI.
}
void record_keyboard_and_acknowledge()
{
    g_calls.push_back(1);
    pc_inb(0x60);
    pc_outb(0x20, 0x20);
}
void record_sound_card()
{
    g_calls.push_back(5);
    pc_outb(0x20, 0x20);
}

TEST_F(Machine, ControllerMasksAndPrioritiesGateDelivery)
{
    EXPECT_EQ(pc_inb(0x21) & 0x07, 0);
    EXPECT_EQ(pc_inb(0xA1), 0xFF);

    g_calls.clear();
    pc_setvect(0x0D, record_sound_card);
    pc::raise_irq(5);
    pc::raise_irq(5);   // an edge holds one request
    pc_inb(0x300);
    EXPECT_TRUE(g_calls.empty());   // IRQ 5 is masked
    pc_outb(0x21, pc_inb(0x21) & ~0x20);
    EXPECT_EQ(g_calls, std::vector<int>{5});

    // A line in service holds off itself and every lower priority line until its EOI.
    g_calls.clear();
    pc_setvect(0x08, record_timer);
    pc_setvect(0x09, record_keyboard_and_acknowledge);
    pc::request_irq(0);
    pc::keyboard_push(0x01);
    pc_inb(0x300);
    EXPECT_EQ(g_calls, std::vector<int>{0});
    pc_outb(0x20, 0x20);
    EXPECT_EQ(g_calls, (std::vector<int>{0, 1}));
}

void record_slave_line()
{
    g_calls.push_back(10);
    pc_outb(0x20, 0x20);
    pc_outb(0xA0, 0x20);
}

TEST_F(Machine, SlaveLinesArriveThroughTheCascade)
{
    g_calls.clear();
    pc_setvect(0x72, record_slave_line);
    pc::raise_irq(10);
    pc_inb(0x300);
    EXPECT_TRUE(g_calls.empty());   // masked at A1h from power-on
    pc_outb(0xA1, pc_inb(0xA1) & ~0x04);
    EXPECT_EQ(g_calls, std::vector<int>{10});
    pc::raise_irq(10);
    pc_inb(0x300);
    EXPECT_EQ(g_calls, (std::vector<int>{10, 10}));   // both chips were acknowledged
    // Nothing stays in service on either chip.
    pc_outb(0x20, 0x0B);
    pc_outb(0xA0, 0x0B);
    EXPECT_EQ(pc_inb(0x20), 0);
    EXPECT_EQ(pc_inb(0xA0), 0);

    // The default handler of a slave line acknowledges both chips too.
    pc_setvect(0x72, nullptr);
    pc_setvect(0x72, pc_getvect(0x73));
    pc::raise_irq(10);
    pc_inb(0x300);
    EXPECT_EQ(pc_inb(0xA0), 0);
    EXPECT_EQ(pc_inb(0x20), 0);
}

TEST_F(Machine, ChainedHandlersRunAsInterrupts)
{
    g_flag_in_handler = true;
    g_ticks = 0;
    pc_chain(count_tick);
    EXPECT_EQ(g_ticks, 1);
    EXPECT_FALSE(g_flag_in_handler);
    EXPECT_TRUE(pc_interrupts_enabled());
    EXPECT_NE(pc_getvect(0x08), nullptr);
    EXPECT_NE(pc_getvect(0x1C), nullptr);
}

TEST_F(Machine, IdleMovesTimeToTheNextEventOrOnAMillisecond)
{
    pc_outb(0x43, 0x34);   // timer stopped: nothing is scheduled
    uint64_t before = pc::now_ns();
    pc_idle();
    EXPECT_EQ(pc::now_ns() - before, 1'000'000u);

    pc_setvect(0x1C, count_tick);
    program_pit(11931);
    g_ticks = 0;
    for (int i = 0; i < 10; ++i)
        pc_idle();
    EXPECT_EQ(g_ticks, 10);
}

TEST_F(Machine, ConventionalMemoryIsAddressedPhysically)
{
    uint8_t* video = pc_video();
    EXPECT_EQ(pc_phys(video), PC_VIDEO);
    EXPECT_EQ(pc_mem(0), video - PC_VIDEO);
    EXPECT_EQ(pc_phys(pc_mem(0xFFFFF)), 0xFFFFFu);
    EXPECT_EXIT(pc_mem(0xFFFFF, 2), ::testing::ExitedWithCode(1), "outside conventional memory");
    int host = 0;
    EXPECT_EXIT(pc_phys(&host), ::testing::ExitedWithCode(1), "outside conventional memory");
}

TEST_F(Machine, DpmiAllocatesAndFreesDosMemory)
{
    PCRegs r;
    r.eax = 0x0100;
    r.ebx = 512;   // paragraphs
    pc_int86(0x31, r);
    ASSERT_FALSE(r.cflag);
    uint16_t first = r.eax & 0xFFFF;
    EXPECT_EQ(r.edx & 0xFFFF, first);
    EXPECT_LT(uint32_t{first} * 16 + 512 * 16, PC_VIDEO);

    r = PCRegs{};
    r.eax = 0x0100;
    r.ebx = 16;
    pc_int86(0x31, r);
    uint16_t second = r.eax & 0xFFFF;
    EXPECT_GE(second, first + 512);   // blocks never overlap

    // Too much: fails and says how much there is.
    r = PCRegs{};
    r.eax = 0x0100;
    r.ebx = 0xFFFF;
    pc_int86(0x31, r);
    EXPECT_TRUE(r.cflag);
    EXPECT_EQ(r.eax & 0xFFFF, 8u);
    EXPECT_GT(r.ebx & 0xFFFF, 0u);
    EXPECT_LT(r.ebx & 0xFFFF, 0xA000u);

    struct Free {
        uint16_t selector;
        bool fails;
    } frees[] = {{first, false}, {second, false}, {first, true}, {0x1234, true}};
    for (const Free& f : frees) {
        r = PCRegs{};
        r.eax = 0x0101;
        r.edx = f.selector;
        pc_int86(0x31, r);
        EXPECT_EQ(r.cflag, f.fails) << f.selector;
    }
}

TEST_F(Machine, BlocksCanBePlacedAtAChosenAddressForTests)
{
    pc::dos_alloc_place_next_at(0x2FF00);
    uint16_t segment = pc::dos_alloc(0x20);
    EXPECT_EQ(segment, 0x2FF0);
    // Overlapping the placed block cannot be placed.
    pc::dos_alloc_place_next_at(0x30000);
    EXPECT_EQ(pc::dos_alloc(1), 0);
    EXPECT_TRUE(pc::dos_free(segment));
    EXPECT_FALSE(pc::dos_free(segment));
}

TEST_F(Machine, UnservedSoftwareInterruptsLeaveRegistersAlone)
{
    PCRegs r;
    r.eax = 0x1500;
    r.ebx = 0;
    pc_int86(0x2F, r);   // no CD-ROM driver
    EXPECT_EQ(r.eax, 0x1500u);
    EXPECT_EQ(r.ebx, 0u);

    pc::int_service(0x2F, [](PCRegs& regs) {
        regs.ebx = 1;
        return true;
    });
    pc_int86(0x2F, r);
    EXPECT_EQ(r.ebx, 1u);

    // Real mode through DPMI 0300h reaches the same service when it has no real-mode entry.
    PCRealModeCall call{};
    call.eax = 0x1500;
    r = PCRegs{};
    r.eax = 0x0300;
    r.ebx = 0x2F;
    r.pm_pointer = &call;
    pc_int86(0x31, r);
    EXPECT_FALSE(r.cflag);
    EXPECT_EQ(call.ebx, 1u);
}

}  // namespace
