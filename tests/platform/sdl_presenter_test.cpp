// The SDL presenter's parts that need no window: key positions as set-1 scan codes, where the
// picture sits in a window, and the audio mix shared with the sound thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "platform/machine.h"
#include "platform/pc.h"
#include "platform/present/frame_view.h"
#include "platform/present/scan_codes.h"
#include "platform/present/sdl_presenter.h"

namespace {

// USB HID keyboard usages, which are SDL's scancode numbers.
struct KeyCase {
    const char* name;
    int usage;
    std::vector<uint8_t> make, release;
};

TEST(ScanCodes, KeysBecomeSetOneBytesByPosition)
{
    const KeyCase cases[] = {
        {"A", 0x04, {0x1E}, {0x9E}},
        {"Z", 0x1D, {0x2C}, {0xAC}},
        {"Q", 0x14, {0x10}, {0x90}},
        {"1", 0x1E, {0x02}, {0x82}},
        {"0", 0x27, {0x0B}, {0x8B}},
        {"Esc", 0x29, {0x01}, {0x81}},
        {"Enter", 0x28, {0x1C}, {0x9C}},
        {"Space", 0x2C, {0x39}, {0xB9}},
        {"F1", 0x3A, {0x3B}, {0xBB}},
        {"F4", 0x3D, {0x3E}, {0xBE}},
        {"F8", 0x41, {0x42}, {0xC2}},
        {"F10", 0x43, {0x44}, {0xC4}},
        {"F11", 0x44, {0x57}, {0xD7}},
        {"F12", 0x45, {0x58}, {0xD8}},
        {"Left Ctrl", 0xE0, {0x1D}, {0x9D}},
        {"Left Alt", 0xE2, {0x38}, {0xB8}},
        {"keypad 8", 0x60, {0x48}, {0xC8}},
        {"keypad 5", 0x5D, {0x4C}, {0xCC}},
        {"Up", 0x52, {0xE0, 0x48}, {0xE0, 0xC8}},
        {"Down", 0x51, {0xE0, 0x50}, {0xE0, 0xD0}},
        {"Left", 0x50, {0xE0, 0x4B}, {0xE0, 0xCB}},
        {"Right", 0x4F, {0xE0, 0x4D}, {0xE0, 0xCD}},
        {"Insert", 0x49, {0xE0, 0x52}, {0xE0, 0xD2}},
        {"Delete", 0x4C, {0xE0, 0x53}, {0xE0, 0xD3}},
        {"End", 0x4D, {0xE0, 0x4F}, {0xE0, 0xCF}},
        {"keypad Enter", 0x58, {0xE0, 0x1C}, {0xE0, 0x9C}},
        {"Right Ctrl", 0xE4, {0xE0, 0x1D}, {0xE0, 0x9D}},
        {"Right Alt", 0xE6, {0xE0, 0x38}, {0xE0, 0xB8}},
        {"Pause (not sent)", 0x48, {}, {}},
        {"F13 (no such AT key)", 0x68, {}, {}},
        {"out of range", 300, {}, {}},
        {"negative", -1, {}, {}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        uint8_t bytes[2] = {};
        const pc::ScanCode key = pc::set1_scan_code(c.usage);
        int n = pc::set1_bytes(key, false, bytes);
        EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + n), c.make);
        n = pc::set1_bytes(key, true, bytes);
        EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + n), c.release);
    }
}

TEST(ScanCodes, EveryLetterHasItsOwnCode)
{
    std::vector<int> seen(128, 0);
    for (int usage = 0x04; usage <= 0x1D; ++usage) {
        const pc::ScanCode key = pc::set1_scan_code(usage);
        ASSERT_FALSE(key.extended);
        ASSERT_GT(key.code, 0);
        ASSERT_LT(key.code, 0x80);
        EXPECT_EQ(++seen[key.code], 1) << "usage " << usage;
    }
}

TEST(FitPicture, KeepsFourToThreeForModeThirteenAndSquarePixelsOtherwise)
{
    struct Case {
        int width, height, out_width, out_height;
        pc::PictureRect expected;
    };
    const Case cases[] = {
        {320, 200, 960, 720, {0, 0, 960, 720}},      // exactly 4:3: 3 wide, 3.6 tall per pixel
        {320, 200, 1000, 600, {100, 0, 800, 600}},   // wide window: bars left and right
        {320, 200, 640, 800, {0, 160, 640, 480}},    // tall window: bars above and below
        {320, 200, 321, 241, {0, 0, 321, 241}},      // rounding keeps the whole window
        {640, 480, 1280, 720, {160, 0, 960, 720}},
        {640, 480, 640, 480, {0, 0, 640, 480}},
        {320, 200, 0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const pc::PictureRect r = pc::fit_picture(c.width, c.height, c.out_width, c.out_height);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " in " << c.out_width << "x" << c.out_height);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
    }
}

TEST(FrameColours, DacLevelsSpreadOverEightBits)
{
    EXPECT_EQ(pc::dac_level_to_8bit(0), 0);
    EXPECT_EQ(pc::dac_level_to_8bit(63), 255);
    EXPECT_EQ(pc::dac_level_to_8bit(32), 130);
    EXPECT_EQ(pc::dac_level_to_8bit(64 + 5), pc::dac_level_to_8bit(5));  // the DAC keeps 6 bits
    for (int v = 1; v < 64; ++v)
        EXPECT_GT(pc::dac_level_to_8bit(static_cast<uint8_t>(v)), pc::dac_level_to_8bit(static_cast<uint8_t>(v - 1)));

    uint8_t dac[768] = {};
    dac[3 * 7 + 0] = 63;
    dac[3 * 7 + 1] = 21;
    dac[3 * 7 + 2] = 10;
    uint32_t palette[256];
    pc::dac_to_argb(dac, palette);
    const uint8_t pixels[4] = {0, 7, 7, 0};
    uint32_t out[2 * 3] = {};  // rows of 3 pixels for a 2-wide picture: the pitch is honoured
    pc::indices_to_argb(pixels, 2, 2, palette, out, 3 * sizeof(uint32_t));
    EXPECT_EQ(out[0], 0xFF000000u);
    EXPECT_EQ(out[1], 0xFFFF5528u);
    EXPECT_EQ(out[2], 0u);
    EXPECT_EQ(out[3], 0xFFFF5528u);
    EXPECT_EQ(out[4], 0xFF000000u);
}

// A square wave that counts what it was asked for.
class TestTone : public pc::AudioSource {
public:
    explicit TestTone(int16_t level) : level_(level) {}
    void render(int16_t* out, int frames, int rate) override
    {
        for (int i = 0; i < 2 * frames; ++i) {
            const int mixed = out[i] + level_;
            out[i] = static_cast<int16_t>(std::clamp(mixed, -32768, 32767));
        }
        frames_ += frames;
        rate_ = rate;
    }
    std::atomic<long> frames_{0};
    std::atomic<int> rate_{0};

private:
    int16_t level_;
};

TEST(AudioMix, SilenceThenEveryAttachedSourceUntilDetached)
{
    TestTone a(1000), b(-300);
    std::vector<int16_t> out(2 * 64, 12345);
    pc::audio_mix(out.data(), 64, 44100);
    EXPECT_EQ(out.front(), 0);
    EXPECT_EQ(out.back(), 0);

    pc::audio_attach(&a);
    pc::audio_attach(&a);  // attaching twice plays it once
    pc::audio_attach(&b);
    pc::audio_mix(out.data(), 64, 48000);
    EXPECT_EQ(out.front(), 700);
    EXPECT_EQ(out.back(), 700);
    EXPECT_EQ(a.frames_, 64);
    EXPECT_EQ(b.rate_, 48000);

    pc::audio_detach(&a);
    pc::audio_mix(out.data(), 64, 44100);
    EXPECT_EQ(out.front(), -300);
    pc::audio_detach(&b);
    pc::audio_detach(&b);
    pc::audio_mix(out.data(), 64, 44100);
    EXPECT_EQ(out.back(), 0);
    EXPECT_EQ(a.frames_, 64);
}

// Sources come and go on the main thread while the audio thread mixes; a source deleted right
// after audio_detach() must never be rendered again (AddressSanitizer reports it if it is).
TEST(AudioMix, DetachWaitsForTheAudioThread)
{
    std::atomic<bool> stop{false};
    std::atomic<long> passes{0};
    std::thread audio([&] {
        std::vector<int16_t> out(2 * 256);
        while (!stop) {
            pc::audio_mix(out.data(), 256, 44100);
            ++passes;
        }
    });
    long rendered = 0;
    for (int i = 0; i < 2000; ++i) {
        auto tone = std::make_unique<TestTone>(static_cast<int16_t>(i));
        pc::audio_attach(tone.get());
        if (i % 64 == 0) {
            // Now and then the audio thread is given time to mix the source for certain, so the
            // test proves mixing happened however busy the machine is; the other rounds race.
            const long seen = passes;
            const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (passes < seen + 2 && std::chrono::steady_clock::now() < give_up)
                std::this_thread::yield();
        } else {
            std::this_thread::yield();
        }
        pc::audio_detach(tone.get());
        rendered += tone->frames_;
    }
    stop = true;
    audio.join();
    EXPECT_GT(rendered, 0);
}

// An environment variable set for one test and put back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name)) {
            had_ = true;
            old_ = old;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv()
    {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

// With no audio device to play into, the sound devices must still be asked for their samples as
// fast as a device would take them, or a program waiting for a sound block to end waits for ever.
TEST(SdlPresenterAudio, WithoutADeviceSourcesAreRenderedAtPlaybackPace)
{
    ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
    ScopedEnv audio("SDL_AUDIODRIVER", "no-such-driver");
    auto presenter = pc::make_sdl_presenter();
    ASSERT_NE(presenter, nullptr);
    EXPECT_FALSE(pc::sdl_has_audio_device(*presenter));
    pc::reset_machine(presenter.get());
    TestTone tone(0);
    pc::audio_attach(&tone);
    pc_idle();
    const long frames_before = tone.frames_;
    const uint64_t start = presenter->now_ns();
    while (presenter->now_ns() - start < 400'000'000)
        pc_idle();
    pc_idle();
    const double elapsed = static_cast<double>(presenter->now_ns() - start) / 1e9;
    pc::audio_detach(&tone);
    pc::reset_machine(nullptr);
    presenter.reset();

    const double rendered = static_cast<double>(tone.frames_ - frames_before);
    EXPECT_EQ(tone.rate_, 44100);
    EXPECT_GT(rendered, 0.6 * 44100 * elapsed);  // a loaded machine may stall the loop a little
    EXPECT_LT(rendered, 44100 * elapsed + 2 * 512);
}

// Time charged on the machine's thread is paid by sleeping; the audio callback's thread never
// waits for the machine's pace, whatever is charged there.
TEST(SdlPresenterPace, OnlyTheMachinesThreadPaysForItsTime)
{
    ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
    ScopedEnv audio("SDL_AUDIODRIVER", "no-such-driver");
    auto presenter = pc::make_sdl_presenter();
    ASSERT_NE(presenter, nullptr);
    using Clock = std::chrono::steady_clock;
    const auto charged_for = [&] {
        const auto start = Clock::now();
        presenter->charge(50'000'000);
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    double other_thread_ms = 0;
    std::thread other([&] { other_thread_ms = charged_for(); });
    other.join();
    EXPECT_LT(other_thread_ms, 25.0);
    EXPECT_GE(charged_for(), 49.0);
}

// Lets the machine run for `ms` milliseconds of wall-clock time.
void run_for(pc::Presenter& presenter, unsigned ms)
{
    const uint64_t end = presenter.now_ns() + ms * 1'000'000ull;
    while (presenter.now_ns() < end)
        pc_idle();
}

// How long stick A's X one-shot runs after the port is written, in machine time.
uint64_t x_one_shot_ns(pc::Presenter& presenter)
{
    const uint64_t start = presenter.now_ns();
    pc_outb(0x201, 0xFF);
    while ((pc_inb(0x201) & 1) && presenter.now_ns() - start < 100'000'000)
        ;
    return presenter.now_ns() - start;
}

// A joystick plugged in while the program runs becomes the PC's stick: its buttons pull the
// port's button bits low, its X axis sets the length of the one-shot; pulled out, the port
// reads FFh again.
TEST(SdlPresenterStick, AJoystickDrivesTheGamePort)
{
    ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
    ScopedEnv audio("SDL_AUDIODRIVER", "no-such-driver");
    auto presenter = pc::make_sdl_presenter();
    ASSERT_NE(presenter, nullptr);
    pc::reset_machine(presenter.get());
    EXPECT_EQ(pc_inb(0x201), 0xFF);

    pc::sdl_virtual_stick(*presenter, true, -32768, 0, 1);
    run_for(*presenter, 50);
    EXPECT_EQ(pc_inb(0x201) & 0x30, 0x20) << "button A down, B up";
    const uint64_t left = x_one_shot_ns(*presenter);

    pc::sdl_virtual_stick(*presenter, true, 32767, 0, 2);
    run_for(*presenter, 50);
    EXPECT_EQ(pc_inb(0x201) & 0x30, 0x10) << "button B down, A up";
    const uint64_t right = x_one_shot_ns(*presenter);
    EXPECT_LT(left * 2, right);

    pc::sdl_virtual_stick(*presenter, false, 0, 0, 0);
    run_for(*presenter, 50);
    EXPECT_EQ(pc_inb(0x201), 0xFF);
    pc::reset_machine(nullptr);
    presenter.reset();
}

}  // namespace
