// The inside of the virtual PC: what devices and presenters plug into. Game code never includes
// this header; it sees the machine through platform/pc.h only.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>

#include "platform/pc.h"

namespace pc {

constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();

// A device on the I/O bus. Time is machine time in nanoseconds (virtual when headless; under SDL
// the wall clock, or ahead of it by I/O time not yet paid, at most about a millisecond). Before
// any access or event the machine calls advance(now) so the device can bring its state
// (counters, pending interrupt requests) up to date.
class Device {
public:
    virtual ~Device() = default;
    virtual uint8_t in(uint16_t /*port*/) { return 0xFF; }
    virtual void out(uint16_t /*port*/, uint8_t /*value*/) {}
    // Brings the device up to `now`; it raises interrupt requests for what happened meanwhile.
    virtual void advance(uint64_t /*now*/) {}
    // The time of the next thing the device will do by itself (a timer period ends, a DMA block
    // ends), or kNever. The headless clock jumps to the earliest of these when the program idles.
    virtual uint64_t next_event(uint64_t /*now*/) { return kNever; }
};

// Claims ports first..last for a device. A later claim of the same port replaces the earlier.
void bus_map(uint16_t first, uint16_t last, Device* device);
void bus_unmap(Device* device);
// Devices with timed behaviour but no ports (or beyond their ports) register for advance().
void clock_attach(Device* device);
void clock_detach(Device* device);

// What a port access (or a trip through the BIOS) costs in machine time, as one ISA bus cycle
// does, whichever presenter runs the machine: loops whose only clock is the I/O they do (palette
// fades that write the DAC step by step, polling loops on a card) last as long as on the PC.
constexpr uint64_t kPortAccessNs = 1000;

// Machine time now, in nanoseconds.
uint64_t now_ns();
bool headless();

// Interrupt request on an IRQ line (0-15). request_irq counts: a line requested k times before
// delivery is delivered k times (the timer's ticks are counted, not queued). raise_irq is the
// edge of a line that holds at most one pending request (a sound card's block end).
void request_irq(int irq, unsigned count = 1);
void raise_irq(int irq);
// Delivers due interrupts now if the interrupt flag allows (a delivery point).
void deliver_interrupts();

// Services of software interrupts that devices provide (int 10h VESA/VGA, int 2Fh CD-ROM).
// The handler returns false when it does not serve the call (the machine then leaves the
// registers as they are, as an absent driver would).
using IntService = std::function<bool(PCRegs&)>;
void int_service(uint8_t interrupt, IntService service);
// Real-mode services reached through DPMI 0300h: registers in the real-mode call structure.
using RealModeService = std::function<bool(PCRealModeCall&)>;
void real_mode_service(uint8_t interrupt, RealModeService service);

// DPMI DOS memory, with a hook for tests that need a block at a chosen address (a DMA ring
// across a 64 KB boundary). Returns the segment, or 0 when the request cannot be met.
uint16_t dos_alloc(uint32_t paragraphs);
bool dos_free(uint16_t segment);
void dos_alloc_place_next_at(uint32_t physical);

// The CD-ROM drive as DOS sees it: its letter ("X:\\NAME" opens from `directory`).
void set_cd_drive(char letter, const char* directory);

// ---- Video as presenters read it --------------------------------------------------------------
struct VideoFrame {
    int mode = 3;             // 03h text, 13h 320x200, 101h 640x480 (VESA)
    int width = 0, height = 0;
    const uint8_t* pixels = nullptr;   // width x height bytes, pitch = width
    const uint8_t* dac = nullptr;      // 256 x RGB, 6-bit values
    uint8_t border = 0;
    uint64_t generation = 0;  // changes whenever pixels, DAC or mode may have changed
};
// The picture as it stands now (the VESA window is written back to video memory first).
VideoFrame video_frame();

// ---- Input as presenters feed it ---------------------------------------------------------------
// One set-1 scan code byte into the keyboard controller's output queue (make, break = make|80h,
// E0h prefix for grey keys). The controller raises IRQ 1 while the queue is not empty.
void keyboard_push(uint8_t byte);
// The game-port stick: axes in -32768..32767 (centre 0), buttons bit 0 = A, bit 1 = B; a
// disconnected stick reads FFh at port 201h.
void gameport_set(bool connected, int x, int y, unsigned buttons);
// The user closed the window or the input script ended: runs the program's quit handler.
void request_quit();

// ---- Sound as presenters hear it ---------------------------------------------------------------
// The rate presenters play sound at: the window's audio device, and a headless run's recording.
constexpr int kAudioRate = 44100;

// A device that makes sound (the Sound Blaster's DAC, the OPL3, the CD drive's audio). Under
// SDL the audio thread calls render(); headless, devices consume their data by machine time and
// keep their own captures for tests, and a presenter that records the sound calls render() by
// machine time, at delivery points (see sound_recorded()).
class AudioSource {
public:
    virtual ~AudioSource() = default;
    // Adds `frames` stereo frames at `rate` Hz into `out` (signed 16-bit, L then R, saturating).
    virtual void render(int16_t* out, int frames, int rate) = 0;
};
void audio_attach(AudioSource* source);
void audio_detach(AudioSource* source);
// What a presenter plays: every attached source mixed into `frames` stereo frames (callable from
// the audio thread).
void audio_mix(int16_t* out, int frames, int rate);
// The same mix of the given sources (null ones are skipped).
void audio_mix(int16_t* out, int frames, int rate, std::initializer_list<AudioSource*> sources);
// Headless, the presenter records the sound: devices that consume their data by machine time
// keep what they consumed for render() instead of taking more.
bool sound_recorded();

// ---- Presenters --------------------------------------------------------------------------------
class Presenter {
public:
    virtual ~Presenter() = default;
    virtual bool is_headless() const = 0;
    // Machine time now.
    virtual uint64_t now_ns() = 0;
    // Work that costs `ns` of machine time (every port access) was done on the main thread.
    // Headless the clock moves on by `ns`; under SDL the time is owed to the wall clock and paid
    // by sleeping.
    virtual void charge(uint64_t ns) = 0;
    // Called at delivery points: take input due by now, show the picture when one is due.
    virtual void poll() = 0;
    // Nothing to do until `deadline` (the next device event, kNever for none): headless jumps the
    // clock there, SDL sleeps a little while servicing the window; time owed is paid meanwhile.
    virtual void idle_until(uint64_t deadline) = 0;
    // The program left graphics (text mode) or is about to end.
    virtual void shutdown() {}
    // Whether the sound is recorded by machine time (headless, at delivery points).
    virtual bool records_sound() const { return false; }
};
void set_presenter(Presenter* presenter);
Presenter& presenter();

// Rebuilds the whole machine in its power-on state with the given presenter (tests).
void reset_machine(Presenter* presenter);

}  // namespace pc
