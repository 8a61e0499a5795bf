// The machine core: the I/O bus, machine time, the interrupt flag and vector table, delivery of
// interrupt requests through the PICs, software interrupts, and program start and end.
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/board.h"
#include "platform/devices/opl3.h"
#include "platform/devices/sound_blaster.h"
#include "platform/present/headless_presenter.h"
#include "platform/present/sdl_presenter.h"

namespace pc {

namespace {

// Holds the one shared state behind every port access, software interrupt, wait and sound mix in
// the virtual PC. Port accesses and int86 calls charge the presenter's clock, advance the clocked
// devices to that time, do their work, and then offer pending interrupts to the installed
// handlers. Interrupt requests can arrive from other threads through atomics, while handlers run
// inside whichever call reached a delivery point. Resetting rebuilds the board and empties the
// port, service and vector tables, so add-on devices must be installed after it.
struct Core {
    // The presenter in use, which may belong to the caller; owned_presenter is set only when the
    // machine must keep it alive.
    Presenter* presenter = nullptr;
    std::unique_ptr<Presenter> owned_presenter;
    std::unique_ptr<Board> board;
    Device* ports[0x10000] = {};
    std::vector<Device*> clocked;
    std::vector<IntService> int_services[256];
    std::vector<RealModeService> real_mode_services[256];
    PCHandler vectors[256] = {};
    bool interrupt_flag = true;
    void (*quit_handler)() = nullptr;
};

// Never destroyed: devices and game objects with static lifetime may still reach the machine
// while the program exits.
Core& core()
{
    static Core* c = new Core;
    return *c;
}

// Requests from any thread (the audio callback raises the sound card's line); they reach the PIC
// on the main thread at the next delivery point.
std::atomic<uint32_t> g_requests[16];
// A flag and not a count: three raises before the next delivery point leave one pending request,
// where three calls of request_irq would leave three.
std::atomic<bool> g_raised[16];
// Set after any of the above changes, so that a delivery point with nothing new is cheap.
std::atomic<bool> g_new_requests{false};

// Guards the source list and is held for a whole mix of it, because that mix may run on the audio
// thread.
std::mutex g_audio_mutex;
std::vector<AudioSource*> g_audio_sources;

// Builds a headless machine on first use if none exists. Code that runs during a reset must go
// through core() instead: the board is still null then, and this would start a second reset inside
// the first.
Core& machine()
{
    Core& c = core();
    if (!c.board)
        reset_machine(nullptr);
    return c;
}

void end_of_interrupt_master() { pc_outb(0x20, 0x20); }
void end_of_interrupt_slave()
{
    pc_outb(0xA0, 0x20);
    pc_outb(0x20, 0x20);
}

// The BIOS's handlers.
void bios_timer()
{
    // The user tick hook runs before the end of interrupt, so the timer line is still in service
    // while it runs.
    if (PCHandler user = core().vectors[0x1C])
        user();
    end_of_interrupt_master();
}
void bios_keyboard()
{
    // The byte is read only to take it from the controller; IRQ 1 follows the keyboard queue, so
    // an unread byte would keep the request standing.
    pc_inb(0x60);
    end_of_interrupt_master();
}
void bios_user_tick() {}

void install_bios_vectors(Core& c)
{
    std::fill(std::begin(c.vectors), std::end(c.vectors), nullptr);
    // Starts at 2 because the timer and keyboard lines get their own handlers below.
    for (int line = 2; line < 8; ++line)
        c.vectors[irq_vector(line)] = end_of_interrupt_master;
    for (int line = 8; line < 16; ++line)
        c.vectors[irq_vector(line)] = end_of_interrupt_slave;
    c.vectors[0x08] = bios_timer;
    c.vectors[0x09] = bios_keyboard;
    c.vectors[0x1C] = bios_user_tick;
}

void take_requests(Pic& pic)
{
    // The flag is cleared before the lines are read, and requesters set it after their line. A
    // request arriving in between is either picked up by this pass or leaves the flag set for the
    // next; clearing it afterwards could lose one.
    if (!g_new_requests.exchange(false, std::memory_order_acq_rel))
        return;
    for (int line = 0; line < 16; ++line) {
        if (uint32_t n = g_requests[line].exchange(0, std::memory_order_acq_rel))
            pic.request(line, n);
        if (g_raised[line].exchange(false, std::memory_order_acq_rel))
            pic.hold_one(line);
    }
}

// Brings every device up to now and lets the presenter take input and show the picture.
void bring_up_to_date(Core& c)
{
    uint64_t now = c.presenter->now_ns();
    // The list is walked by iterator, so a device must not attach or detach anything from inside
    // advance().
    for (Device* d : c.clocked)
        d->advance(now);
    c.presenter->poll();
}

// A delivery point.
void service(Core& c)
{
    bring_up_to_date(c);
    deliver_interrupts();
}

uint64_t next_device_event(Core& c)
{
    uint64_t now = c.presenter->now_ns();
    uint64_t next = kNever;
    for (Device* d : c.clocked)
        next = std::min(next, d->next_event(now));
    return next;
}

// Uses core() so that exiting never builds a machine just to shut it down.
void at_exit()
{
    Core& c = core();
    if (c.presenter)
        c.presenter->shutdown();
}

// Serves DPMI 0300h: BL holds the interrupt number and pm_pointer the register structure. The
// carry in regs tells only whether the simulation was accepted; the service's own carry goes back
// in bit 0 of call->flags. If nothing serves the interrupt, the structure stays as it was and regs
// still reports success.
void simulate_real_mode_interrupt(Core& c, PCRegs& regs)
{
    auto* call = static_cast<PCRealModeCall*>(regs.pm_pointer);
    if (!call) {
        regs.cflag = true;
        // Only AX carries the error, so the upper half survives: 12340300h becomes 12348021h.
        regs.eax = (regs.eax & 0xFFFF0000u) | 0x8021;   // invalid value
        return;
    }
    uint8_t interrupt = regs.ebx & 0xFF;
    regs.cflag = false;
    for (const RealModeService& s : c.real_mode_services[interrupt])
        if (s(*call))
            return;
    // A BIOS service that does not care about real mode answers through its plain entry.
    PCRegs r;
    // The service works on a copy, so one that declines cannot disturb the caller's structure;
    // results are copied back only after it returns true.
    r.eax = call->eax;
    r.ebx = call->ebx;
    r.ecx = call->ecx;
    r.edx = call->edx;
    r.esi = call->esi;
    r.edi = call->edi;
    r.ebp = call->ebp;
    r.es = call->es;
    r.ds = call->ds;
    for (const IntService& s : c.int_services[interrupt]) {
        if (s(r)) {
            call->eax = r.eax;
            call->ebx = r.ebx;
            call->ecx = r.ecx;
            call->edx = r.edx;
            call->esi = r.esi;
            call->edi = r.edi;
            call->ebp = r.ebp;
            call->es = r.es;
            call->ds = r.ds;
            call->flags = static_cast<uint16_t>((call->flags & ~1u) | (r.cflag ? 1u : 0u));
            return;
        }
    }
}

}  // namespace

Board& board() { return *machine().board; }

void machine_fatal(const char* format, ...)
{
    std::fflush(stdout);
    std::fputs("\nvirtual PC: ", stderr);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    std::exit(1);
}

void setting_ignored(const char* name, const char* value, const std::string& why, const std::string& instead)
{
    std::fprintf(stderr, "virtual PC: %s=\"%s\": %s; ignored, using %s\n", name, value, why.c_str(), instead.c_str());
}

void bus_map(uint16_t first, uint16_t last, Device* device)
{
    Core& c = core();
    // The counter is wider than a port number so that a range ending at FFFFh terminates; a 16-bit
    // one would wrap to 0.
    for (uint32_t p = first; p <= last; ++p)
        c.ports[p] = device;
    clock_attach(device);
}

// Ports this device took over from an earlier one become unmapped; the earlier claim does not come
// back.
void bus_unmap(Device* device)
{
    Core& c = core();
    std::replace(std::begin(c.ports), std::end(c.ports), device, static_cast<Device*>(nullptr));
    clock_detach(device);
}

void clock_attach(Device* device)
{
    Core& c = core();
    // The check for duplicates matters because a device may claim several ranges, as the PIC does
    // with 20h and A0h, yet must be advanced once per pass.
    if (device && std::find(c.clocked.begin(), c.clocked.end(), device) == c.clocked.end())
        c.clocked.push_back(device);
}

void clock_detach(Device* device)
{
    Core& c = core();
    c.clocked.erase(std::remove(c.clocked.begin(), c.clocked.end(), device), c.clocked.end());
}

uint64_t now_ns() { return machine().presenter->now_ns(); }
bool headless() { return machine().presenter->is_headless(); }

void request_irq(int irq, unsigned count)
{
    if (irq >= 0 && irq < 16 && count) {
        // The count goes in before the flag is set; take_requests relies on this order.
        g_requests[irq].fetch_add(count, std::memory_order_acq_rel);
        g_new_requests.store(true, std::memory_order_release);
    }
}

void raise_irq(int irq)
{
    if (irq >= 0 && irq < 16) {
        g_raised[irq].store(true, std::memory_order_release);
        g_new_requests.store(true, std::memory_order_release);
    }
}

// Runs handlers until the PIC has nothing more to offer. A handler's own port accesses come back
// here, but return at once because the flag is clear, so handlers nest only if one calls pc_sti.
void deliver_interrupts()
{
    Core& c = machine();
    if (!c.interrupt_flag)
        return;
    Pic& pic = c.board->pic;
    for (;;) {
        // Taken again on every pass, since a handler may run long enough for new requests to
        // arrive.
        take_requests(pic);
        int line = pic.acknowledge();
        if (line < 0)
            return;
        PCHandler handler = c.vectors[irq_vector(line)];
        // Interrupt gate: the flag is clear while the handler runs and set again on return.
        c.interrupt_flag = false;
        // With no handler installed the interrupt must still be ended, or the line would stay in
        // service and block later requests.
        if (handler)
            handler();
        else if (line < 8)
            end_of_interrupt_master();
        else
            end_of_interrupt_slave();
        c.interrupt_flag = true;
    }
}

void int_service(uint8_t interrupt, IntService service)
{
    // Services are tried in the order they were registered, and the first to return true ends the
    // search.
    core().int_services[interrupt].push_back(std::move(service));
}

void real_mode_service(uint8_t interrupt, RealModeService service)
{
    core().real_mode_services[interrupt].push_back(std::move(service));
}

VideoFrame video_frame() { return board().vga.frame(); }
void keyboard_push(uint8_t byte) { board().keyboard.push(byte); }
void gameport_set(bool connected, int x, int y, unsigned buttons) { board().gameport.set(connected, x, y, buttons); }

void request_quit()
{
    // The handler may end the program itself; if it returns, the exit below still happens.
    if (void (*handler)() = core().quit_handler)
        handler();
    std::exit(0);
}

void audio_attach(AudioSource* source)
{
    std::lock_guard lock(g_audio_mutex);
    if (source && std::find(g_audio_sources.begin(), g_audio_sources.end(), source) == g_audio_sources.end())
        g_audio_sources.push_back(source);
}

// Waits for a mix of the attached list in progress, so once this returns that mix no longer uses
// the source and it may be destroyed.
void audio_detach(AudioSource* source)
{
    std::lock_guard lock(g_audio_mutex);
    g_audio_sources.erase(std::remove(g_audio_sources.begin(), g_audio_sources.end(), source),
                          g_audio_sources.end());
}

namespace {

template <typename Sources>
void mix_sources(int16_t* out, int frames, int rate, const Sources& sources)
{
    // Sources add to the buffer, so it must start silent. For 512 stereo frames this clears 2048
    // bytes; the clamp keeps a negative count from turning into a huge size.
    std::memset(out, 0, sizeof(int16_t) * 2 * static_cast<size_t>(std::max(frames, 0)));
    for (AudioSource* s : sources)
        if (s)
            s->render(out, frames, rate);
}

}  // namespace

void audio_mix(int16_t* out, int frames, int rate)
{
    std::lock_guard lock(g_audio_mutex);
    mix_sources(out, frames, rate, g_audio_sources);
}

// Takes no lock, as the attached list is not touched; the caller must keep the given sources alive
// during the call.
void audio_mix(int16_t* out, int frames, int rate, std::initializer_list<AudioSource*> sources)
{
    mix_sources(out, frames, rate, sources);
}

bool sound_recorded() { return machine().presenter->records_sound(); }

void set_presenter(Presenter* p)
{
    if (p)
        core().presenter = p;
}

Presenter& presenter() { return *machine().presenter; }

void reset_machine(Presenter* p)
{
    Core& c = core();
    // The old board goes first, then the tables of raw device pointers that could still refer to
    // it.
    c.board.reset();
    std::fill(std::begin(c.ports), std::end(c.ports), nullptr);
    c.clocked.clear();
    for (auto& list : c.int_services)
        list.clear();
    for (auto& list : c.real_mode_services)
        list.clear();
    // Handlers the program installed are lost here, along with its quit handler below.
    install_bios_vectors(c);
    c.interrupt_flag = true;
    c.quit_handler = nullptr;
    for (int line = 0; line < 16; ++line) {
        g_requests[line] = 0;
        g_raised[line] = false;
    }
    g_new_requests = false;
    if (p) {
        c.presenter = p;
        // Passing the presenter the machine already owns must not destroy it; any other one
        // replaces and frees the owned one.
        if (c.owned_presenter.get() != p)
            c.owned_presenter.reset();
    } else {
        c.owned_presenter = make_headless_presenter(HeadlessOptions{});
        c.presenter = c.owned_presenter.get();
    }
    reset_memory();

    // Built after the service lists are emptied, so whatever registers during construction is
    // kept.
    c.board = std::make_unique<Board>();
    Board& b = *c.board;
    // The line level is computed from the queue whenever it is asked for. The captured reference
    // stays valid because the PIC and keyboard live in the same board.
    b.pic.set_line_level(1, [&keyboard = b.keyboard] { return keyboard.queued() != 0; });
    bus_map(0x20, 0x21, &b.pic);
    bus_map(0xA0, 0xA1, &b.pic);
    bus_map(0x40, 0x43, &b.pit);
    bus_map(0x60, 0x60, &b.keyboard);
    bus_map(0x64, 0x64, &b.keyboard);
    bus_map(0x61, 0x61, &b.gameport);
    bus_map(0x201, 0x201, &b.gameport);
    bus_map(0x3C0, 0x3DF, &b.vga);
}

}  // namespace pc

using pc::machine;

// Time is charged before the devices are advanced, so the value read belongs to the moment after
// the bus cycle. A port nobody claimed reads FFh.
uint8_t pc_inb(uint16_t port)
{
    pc::Core& c = machine();
    c.presenter->charge(pc::kPortAccessNs);
    pc::service(c);
    pc::Device* d = c.ports[port];
    uint8_t value = d ? d->in(port) : 0xFF;
    pc::deliver_interrupts();
    return value;
}

void pc_outb(uint16_t port, uint8_t value)
{
    pc::Core& c = machine();
    c.presenter->charge(pc::kPortAccessNs);
    pc::service(c);
    if (pc::Device* d = c.ports[port])
        d->out(port, value);
    // The write itself may have made an interrupt deliverable, for instance an end-of-interrupt
    // command to the PIC, so delivery is tried again.
    pc::deliver_interrupts();
}

void pc_cli() { machine().interrupt_flag = false; }

void pc_sti()
{
    machine().interrupt_flag = true;
    // Requests held back while the flag was clear are delivered before this returns.
    pc::deliver_interrupts();
}

bool pc_interrupts_enabled() { return machine().interrupt_flag; }

// Services first, so that the next event is computed after handlers have run and perhaps
// reprogrammed a device; the second pass delivers whatever ended the wait.
void pc_idle()
{
    pc::Core& c = machine();
    pc::service(c);
    c.presenter->idle_until(pc::next_device_event(c));
    pc::service(c);
}

void pc_delay(unsigned milliseconds)
{
    pc::Core& c = machine();
    // The deadline is fixed before any handler runs, so their time counts towards the delay. The
    // 64-bit product is needed: 5000 ms is 5,000,000,000 ns, beyond 32 bits.
    uint64_t deadline = c.presenter->now_ns() + uint64_t{milliseconds} * 1'000'000;
    pc::service(c);
    while (c.presenter->now_ns() < deadline) {
        c.presenter->idle_until(std::min(deadline, pc::next_device_event(c)));
        pc::service(c);
    }
}

uint64_t pc_time_us() { return machine().presenter->now_ns() / 1000; }

PCHandler pc_getvect(uint8_t vector) { return machine().vectors[vector]; }

void pc_setvect(uint8_t vector, PCHandler handler) { machine().vectors[vector] = handler; }

// Calls a previous handler as the interrupt gate would, with the flag clear, then restores the
// flag as it was. Nothing is delivered here; pending requests wait for the next delivery point.
void pc_chain(PCHandler handler)
{
    pc::Core& c = machine();
    if (!handler)
        return;
    bool was = c.interrupt_flag;
    c.interrupt_flag = false;
    handler();
    c.interrupt_flag = was;
}

void pc_int86(uint8_t interrupt, PCRegs& regs)
{
    pc::Core& c = machine();
    // A trip through the BIOS or a driver takes time too, so retry loops around one move on.
    c.presenter->charge(pc::kPortAccessNs);
    pc::service(c);
    // DPMI calls are answered here and never reach the registered services.
    if (interrupt == 0x31) {
        uint16_t function = regs.eax & 0xFFFF;
        if (function == 0x0300) {
            pc::simulate_real_mode_interrupt(c, regs);
        } else if (!pc::dpmi_memory_service(regs)) {
            regs.cflag = true;
            regs.eax = (regs.eax & 0xFFFF0000u) | 0x8001;   // unsupported function
        }
    } else {
        // If no service accepts the call, the registers are left alone. A service must not
        // register another for the same interrupt while it runs, as that could invalidate this
        // loop.
        for (const pc::IntService& s : c.int_services[interrupt])
            if (s(regs))
                break;
    }
    pc::deliver_interrupts();
}

void pc_set_quit_handler(void (*handler)()) { machine().quit_handler = handler; }

void pc_startup(int, char**)
{
    // Every file of both programs is looked for there: a wrong path would only show later as a
    // missing file, without saying where it was looked for.
    if (const char* data = std::getenv("ZINDLE_DATA"); data && *data) {
        struct stat st;
        if (::stat(data, &st) != 0 || !S_ISDIR(st.st_mode))
            pc::machine_fatal("ZINDLE_DATA=\"%s\": no such directory", data);
    }
    const char* which = std::getenv("ZINDLE_PRESENTER");
    std::string kind = which && *which ? which : "sdl";
    std::unique_ptr<pc::Presenter> p;
    if (kind == "headless") {
        p = pc::make_headless_presenter(pc::headless_options_from_environment());
    } else if (kind == "sdl") {
        p = pc::make_sdl_presenter();
        if (!p)
            std::exit(1);
        if (const char* sound = std::getenv("ZINDLE_SOUND_CAPTURE"); sound && *sound)
            pc::setting_ignored("ZINDLE_SOUND_CAPTURE", sound, "only a headless run keeps its sound", "no capture");
    } else {
        std::fprintf(stderr, "ZINDLE_PRESENTER must be \"sdl\" or \"headless\", not \"%s\".\n", kind.c_str());
        std::exit(1);
    }
    pc::Core& c = pc::core();
    // The reset comes before ownership moves, because p.get() would be null afterwards and a
    // headless presenter would be made instead. It also comes before the sound devices are
    // installed, since it would wipe their ports and services.
    pc::reset_machine(p.get());
    c.owned_presenter = std::move(p);
    // The PC both programs expect has a Sound Blaster (where its jumpers sit is a setting) and
    // the OPL3 synthesiser at its usual port.
    pc::sound_blaster_install(pc::sound_blaster_options_from_environment());
    pc::opl3_install();
    // A second startup in the same process must not register the exit hook again.
    static bool registered = false;
    if (!registered) {
        registered = true;
        std::atexit(pc::at_exit);
    }
}
