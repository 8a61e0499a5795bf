// The machine as the game and the setup program see it: a PC with a DOS extender.
//
// Game code reaches the hardware only through this header, the way DOS code reaches a PC: byte
// port I/O, the protected-mode interrupt vector table, conventional memory (video memory at
// A0000h), software interrupts for the BIOS, DPMI and the CD-ROM driver, and a few DOS services.
// Which presenter shows the machine (an SDL2 window or the headless test harness) is invisible
// from here.
//
// Interrupts are delivered on the calling thread at platform calls only: every port access, every
// pc_idle(), pc_delay() and software interrupt is a delivery point. Code that spins on a variable
// an interrupt handler changes (CurTimeCount, KeyCode) and touches no port must call pc_idle() in
// its loop.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// ---- Port I/O -------------------------------------------------------------------------------
// Byte wide. A port that no device claims reads FFh and ignores writes. Every access costs a
// little machine time (about 1 µs, as on the ISA bus), so polling loops always make progress.
uint8_t pc_inb(uint16_t port);
void pc_outb(uint16_t port, uint8_t value);

// ---- Interrupts ------------------------------------------------------------------------------
// The interrupt flag. Handlers are entered with it clear (interrupt-gate semantics) and it is
// restored when they return.
void pc_cli();
void pc_sti();
bool pc_interrupts_enabled();

// Delivers due interrupts and lets time pass until the next device event (headless: the virtual
// clock jumps there; SDL: the window is serviced and the thread sleeps briefly). For busy-waits
// that touch no port.
void pc_idle();

// Protected-mode interrupt vectors (the extender's get/set vector services). IRQ 0-7 arrive on
// vectors 08h-0Fh and IRQ 8-15 on 70h-77h. The defaults are the BIOS's: vector 8 calls 1Ch and
// acknowledges, vector 9 reads port 60h and acknowledges, 1Ch does nothing, the other IRQ
// vectors only acknowledge.
using PCHandler = void (*)();
PCHandler pc_getvect(uint8_t vector);
void pc_setvect(uint8_t vector, PCHandler handler);
// Calls a saved handler the way an interrupt would (interrupts disabled while it runs).
void pc_chain(PCHandler handler);

// A vector a program hooks for its whole run: the handler in place before the first install is
// the one kept, whatever order and however often install and remove are called, and remove puts
// it back once.
class PCVectorHook {
public:
    explicit constexpr PCVectorHook(uint8_t vector) : vector_(vector) {}
    void install(PCHandler handler)
    {
        if (!installed_) {
            saved_ = pc_getvect(vector_);
            installed_ = true;
        }
        pc_setvect(vector_, handler);
    }
    void remove()
    {
        if (!installed_)
            return;
        pc_setvect(vector_, saved_);
        installed_ = false;
    }
    bool installed() const { return installed_; }

private:
    uint8_t vector_;
    PCHandler saved_ = nullptr;
    bool installed_ = false;
};

// ---- Conventional memory ---------------------------------------------------------------------
// The first megabyte, addressed by physical address: DOS memory below A0000h, then the VGA
// window. Real-mode buffers (DPMI 0100h blocks, DMA rings, VESA and CD request blocks) live here.
constexpr uint32_t PC_MEMORY_SIZE = 0x100000;
constexpr uint32_t PC_VIDEO = 0xA0000;
// Host pointer to `length` bytes at `physical`; a range outside the megabyte is a fatal error.
uint8_t* pc_mem(uint32_t physical, uint32_t length = 1);
// Physical address of a host pointer into conventional memory; fatal for any other pointer.
uint32_t pc_phys(const void* pointer);
inline uint8_t* pc_video() { return pc_mem(PC_VIDEO, 0x10000); }

// ---- Software interrupts (BIOS int 10h, CD-ROM int 2Fh, DPMI int 31h) --------------------------
struct PCRegs {
    uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0, esi = 0, edi = 0, ebp = 0;
    uint16_t es = 0, ds = 0;
    bool cflag = false;   // carry flag on return: set on failure (DPMI)
    // A protected-mode pointer passed as ES:EDI (DPMI 0300h's real-mode call structure). Flat
    // memory makes ES the data selector, so only the offset part, this pointer, matters.
    void* pm_pointer = nullptr;
};

#pragma pack(push, 1)
// DPMI 0300h's real-mode call structure (50 bytes).
struct PCRealModeCall {
    uint32_t edi, esi, ebp, reserved, ebx, edx, ecx, eax;
    uint16_t flags, es, ds, fs, gs, ip, cs, sp, ss;
};
#pragma pack(pop)
static_assert(sizeof(PCRealModeCall) == 50);

// int 10h: AH=00h set mode (03h text, 13h 320x200), AX=1001h border colour; the VESA functions
// 4F00h-4F07h are reached in real mode through DPMI 0300h.
// int 2Fh: the CD-ROM driver's install check AX=1500h; device requests AX=1510h through 0300h.
// int 31h: DPMI 0100h/0101h allocate/free DOS memory (BX paragraphs; AX segment, DX selector),
// 0300h simulate a real-mode interrupt (BL = interrupt, pm_pointer = PCRealModeCall).
void pc_int86(uint8_t interrupt, PCRegs& regs);

// ---- DOS services ----------------------------------------------------------------------------
// Opens a DOS file name. Names are matched without regard to case in the data directory
// (ZINDLE_DATA, default the current directory); "X:\NAME" on the CD-ROM drive's letter maps to
// the disc directory. Returns nullptr where DOS would fail.
FILE* pc_fopen(const char* dos_name, const char* mode);
// The host path a DOS name stands for (for writing a file through a temporary and a rename).
std::string pc_host_path(const char* dos_name);
// Renames within the data directory, replacing the target (DOS names). 0 on success.
int pc_rename(const char* from_dos_name, const char* to_dos_name);
const char* pc_getenv(const char* name);
// Runs another program of this system by its DOS name ("VZSETUP.EXE"), found beside the running
// executable (or in ZINDLE_PROGRAM_DIR), with `argv` as its arguments (null-terminated, without
// the program name; may be null), never through a shell, and returns its exit status; "could not
// start" is a non-zero status. Outside commands that are not part of the system ("HCODE /E",
// "cls") are not run and report 0.
int pc_exec(const char* program, const char* const* argv);
// The runtime library's delay(): lets `milliseconds` of machine time pass, delivering interrupts.
void pc_delay(unsigned milliseconds);

// ---- Program life ----------------------------------------------------------------------------
// Called first by each program's main: builds the machine and picks the presenter from the
// environment (ZINDLE_PRESENTER, ZINDLE_DATA, ZINDLE_INPUT, ZINDLE_CAPTURE, ...).
void pc_startup(int argc, char** argv);
// What closing the window (or the end of a headless input script) runs: the program's own
// shutdown, which must end with exit(). Without one, the program exits with status 0.
void pc_set_quit_handler(void (*handler)());
// Machine time in microseconds since start-up (virtual when headless). For tests and tools.
uint64_t pc_time_us();
