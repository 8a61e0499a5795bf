// The headless presenter: scripted input at virtual times, the capture log and its PNG pictures,
// and runs that repeat exactly.
#include <gtest/gtest.h>

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/machine.h"
#include "platform/pc.h"
#include "platform/present/frame_view.h"
#include "platform/present/headless_presenter.h"

namespace fs = std::filesystem;

namespace {

// Runs the machine on a headless presenter and checks what a program would see and what is left on
// disk. start() builds a presenter from its options and attaches it; pc_idle() or pc_delay() then
// moves machine time on, and script events turn up at the keyboard and game ports. The key tests
// collect bytes and times in two globals that idleRecordingKeys() clears for each run. Capture
// tests write into the fixture's temporary directory and read the results back. The script parser,
// the frame hash and the PNG writer are also called directly, without a running machine.
class Headless : public ::testing::Test {
protected:
    // The machine was given only a raw pointer, so it lets go of the presenter before the
    // presenter is destroyed. The directory exists only if the test called temp().
    void TearDown() override
    {
        pc::reset_machine(nullptr);
        presenter.reset();
        if (!dir.empty())
            fs::remove_all(dir);
    }
    // Detaching first matters when a test starts a second run: the assignment destroys the earlier
    // presenter, which the machine would otherwise still point to.
    void start(pc::HeadlessOptions options)
    {
        pc::reset_machine(nullptr);
        presenter = pc::make_headless_presenter(options);
        pc::reset_machine(presenter.get());
    }
    // The first call creates the directory; later calls in the same test share it.
    fs::path temp(const std::string& name)
    {
        if (dir.empty()) {
            dir = fs::temp_directory_path() / ("zindle-headless-" + std::to_string(::getpid()));
            fs::create_directories(dir);
        }
        return dir / name;
    }
    std::unique_ptr<pc::Presenter> presenter;
    fs::path dir;
};

TEST(InputScript, KeysByNameOrCode)
{
    // A code of 0 means the name was refused. Extended keys carry E0 in the high byte, which tells
    // Up (E048) from keypad 8 (48). 0x9C is refused although it is a valid number: its top bit
    // marks a release.
    struct Case {
        const char* key;
        uint16_t code;
    } cases[] = {
        {"Esc", 0x01},   {"enter", 0x1C}, {"1", 0x02},     {"0", 0x0B},     {"A", 0x1E},
        {"z", 0x2C},     {"F1", 0x3B},    {"F4", 0x3E},    {"F10", 0x44},   {"F12", 0x58},
        {"Space", 0x39}, {"Tab", 0x0F},   {"Backspace", 0x0E}, {"Minus", 0x0C}, {"Equals", 0x0D},
        {"Up", 0xE048},  {"Home", 0xE047}, {"PgDn", 0xE051}, {"Kp8", 0x48},   {"KpDot", 0x53},
        {"KpEnter", 0xE01C}, {"KpSlash", 0xE035}, {"KpStar", 0x37}, {"RCtrl", 0xE01D}, {"LAlt", 0x38},
        {"ctrl", 0x1D},  {"Shift", 0x2A},  {"RShift", 0x36}, {"0x4c", 0x4C},  {"0xE04D", 0xE04D},
        {"F13", 0},      {"F01", 0},       {"0x9C", 0},      {"0x1234", 0},   {"bogus", 0},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pc::key_scan_code(c.key), c.code) << c.key;
}

TEST(InputScript, ParsesEventsAndNamesTheBadLine)
{
    std::vector<pc::ScriptEvent> events;
    std::string error;
    // Comment and blank lines give no event, so these eight lines yield six.
    ASSERT_TRUE(pc::parse_input_script("# menu\n0 press Down\n\n16 release Down  # let go\n"
                                       "20 stick -100 200 3\n20 stick off\n30 snap title-1\n40 quit\n",
                                       events, error))
        << error;
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].kind, pc::ScriptEvent::Press);
    EXPECT_EQ(events[0].key, 0xE050);
    EXPECT_EQ(events[1].ms, 16u);
    EXPECT_EQ(events[2].x, -100);
    EXPECT_EQ(events[2].buttons, 3u);
    EXPECT_EQ(events[3].kind, pc::ScriptEvent::StickOff);
    EXPECT_EQ(events[4].name, "title-1");
    EXPECT_EQ(events[5].kind, pc::ScriptEvent::Quit);

    // Each text breaks one rule, among them a missing time, an unknown key, a stick position
    // beyond 16 bits, a picture name with a path, and times that run backwards.
    const char* bad[] = {
        "press Esc",           "10 press",         "10 press Nope",   "10 jump",
        "10 stick 40000 0",    "10 snap ../x",     "20 quit\n10 quit", "10 stick 1 2 9",
    };
    for (const char* text : bad) {
        events.clear();
        error.clear();
        EXPECT_FALSE(pc::parse_input_script(text, events, error)) << text;
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the message begins with "line ".
        EXPECT_EQ(error.rfind("line ", 0), 0u) << text;
    }
}

std::vector<int> g_bytes;
std::vector<uint64_t> g_times;
// Takes one byte per interrupt, so an extended key needs two calls. The division drops the
// microseconds that port accesses add, and the final write ends the interrupt; without it the next
// byte would be held back.
void record_scripted_key()
{
    g_bytes.push_back(pc_inb(0x60));
    g_times.push_back(pc_time_us() / 1000);
    pc_outb(0x20, 0x20);
}

// The key bytes the run meets in its first 50 ms and their times, in g_bytes and g_times. An idle
// loop reaches the events without any timer running.
void idleRecordingKeys()
{
    pc_setvect(0x09, record_scripted_key);
    g_bytes.clear();
    g_times.clear();
    while (pc_time_us() < 50'000)
        pc_idle();
}

TEST_F(Headless, ScriptedKeysArriveAtTheirTimes)
{
    pc::HeadlessOptions options;
    options.input_text = "10 press Up\n10 press Up\n25 release Up\n40 press 0x1C\n";
    start(options);
    idleRecordingKeys();
    // Up arrives as E0 48 and its release as E0 C8, the same code with the top bit set. The second
    // press without a release sends the press bytes again.
    EXPECT_EQ(g_bytes, (std::vector<int>{0xE0, 0x48, 0xE0, 0x48, 0xE0, 0xC8, 0x1C}));
    EXPECT_EQ(g_times, (std::vector<uint64_t>{10, 10, 10, 10, 25, 25, 40}));
}

// A program writing the script as it goes feeds a run through a named pipe: the run waits for
// each next event, in whatever pieces it comes, and meets every key at its time as from a file.
TEST_F(Headless, AScriptFromANamedPipeIsMetAsTheSameScriptFromAFile)
{
    // The word "release" is cut between two pieces, so a reader that took each write as whole
    // lines would fail.
    const std::vector<std::string> pieces = {"# written as played\n10 press Up\n", "10 press Up\n25 rel",
                                             "ease Up\n", "\n40 press 0x1C\n", "45 stick 0 0 1\n"};
    std::vector<int> bytes[2];
    std::vector<uint64_t> times[2];
    int stick[2] = {};
    // The file run comes first and fills index 0, the reference for the piped run at index 1.
    for (const bool piped : {false, true}) {
        SCOPED_TRACE(piped ? "a named pipe" : "a file");
        pc::HeadlessOptions options;
        options.input_script = temp(piped ? "keys.pipe" : "keys.txt").string();
        std::thread writer;
        if (piped) {
            ASSERT_EQ(::mkfifo(options.input_script.c_str(), 0600), 0);
            // Opening a named pipe for writing waits until someone opens it for reading, so the
            // writer needs its own thread; on this one it would block before start() could read.
            writer = std::thread([&] {
                std::ofstream out(options.input_script);
                for (const std::string& piece : pieces) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    out << piece << std::flush;
                }
            });
        } else {
            std::ofstream out(options.input_script);
            for (const std::string& piece : pieces)
                out << piece;
        }
        start(options);
        idleRecordingKeys();
        bytes[piped] = g_bytes;
        times[piped] = g_times;
        stick[piped] = pc_inb(0x201) & 0x10;
        // The thread uses this pass's options by reference, so it must finish before they go out
        // of scope.
        if (writer.joinable())
            writer.join();
    }
    EXPECT_EQ(bytes[0], (std::vector<int>{0xE0, 0x48, 0xE0, 0x48, 0xE0, 0xC8, 0x1C}));
    EXPECT_EQ(bytes[1], bytes[0]);
    EXPECT_EQ(times[0], (std::vector<uint64_t>{10, 10, 10, 10, 25, 25, 40}));
    EXPECT_EQ(times[1], times[0]);
    EXPECT_EQ(stick[0], 0) << "button A down";
    EXPECT_EQ(stick[1], 0) << "button A down";
}

TEST_F(Headless, ScriptedStickDrivesTheGamePort)
{
    pc::HeadlessOptions options;
    options.input_text = "5 stick 0 0 1\n";
    start(options);
    // Before the event at 5 ms no stick is connected and the port reads FF.
    EXPECT_EQ(pc_inb(0x201), 0xFF);
    pc_delay(6);
    EXPECT_EQ(pc_inb(0x201) & 0x10, 0);   // button A down
}

void leave_with_three() { std::exit(3); }

TEST_F(Headless, QuitRunsTheProgramsQuitHandler)
{
    pc::HeadlessOptions options;
    options.input_text = "100 quit\n";
    start(options);
    // The block runs in a child process, so the handler set here is not there for the second
    // check, which expects the plain exit status 0.
    EXPECT_EXIT(
        {
            pc_set_quit_handler(leave_with_three);
            for (;;)
                pc_idle();
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EXIT(
        {
            for (;;)
                pc_idle();
        },
        ::testing::ExitedWithCode(0), "");
}

// A little animation: a palette fade over a fixed picture, then a pixel change.
void animate()
{
    PCRegs r;
    r.eax = 0x13;
    pc_int86(0x10, r);
    for (int i = 0; i < 64000; ++i)
        pc_video()[i] = static_cast<uint8_t>(i % 7);
    for (int step = 0; step < 8; ++step) {
        pc_outb(0x3C8, 0);
        // 21 writes are three components for each of the seven colours the picture uses; the DAC
        // moves on to the next entry by itself. Values run from 0 to 56, within its six bits.
        for (int c = 0; c < 21; ++c)
            pc_outb(0x3C9, static_cast<uint8_t>(step * 8));
        pc_delay(20);
    }
    // Pixel 100 held 100 % 7 = 2, so writing 200 does change the picture.
    pc_video()[100] = 200;
    pc_delay(50);
}

std::string read_all(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(Headless, CaptureLogsEachNewPictureAndRepeatsExactly)
{
    std::string logs[2];
    for (int run = 0; run < 2; ++run) {
        pc::HeadlessOptions options;
        options.capture_dir = temp("run" + std::to_string(run)).string();
        // The fade lasts about 160 ms, so this snapshot falls inside it.
        options.input_text = "120 snap faded\n";
        options.png_frames = {1};
        start(options);
        animate();
        presenter->shutdown();
        logs[run] = read_all(fs::path(options.capture_dir) / "frames.log");
        // A PNG file starts with one non-text byte, then these three letters.
        EXPECT_EQ(read_all(fs::path(options.capture_dir) / "faded.png").substr(1, 3), "PNG");
        EXPECT_TRUE(fs::exists(fs::path(options.capture_dir) / "frame-1.png"));
    }
    // Eight palette steps and the pixel change: nine distinct pictures, the same both times.
    int lines = 0;
    for (char c : logs[0])
        lines += c == '\n';
    EXPECT_EQ(lines, 9) << logs[0];
    EXPECT_EQ(logs[0], logs[1]);
}

// The capture log tells pictures apart by their hashes: a change of one byte anywhere in a picture
// (the words of a block, the bytes after the last whole block, the palette's last entry) or of its
// mode or border gives another hash, and the same picture the same one.
TEST(FrameHash, EveryPartOfAPictureCounts)
{
    std::vector<uint8_t> pixels(320 * 200);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i * 7 + i / 320);
    std::vector<uint8_t> dac(768, 17);
    pc::VideoFrame frame;
    frame.mode = 0x13;
    frame.width = 320;
    frame.height = 200;
    frame.pixels = pixels.data();
    frame.dac = dac.data();
    const uint64_t before = pc::frame_hash(frame);
    // Equal pixels at another address must hash alike: contents count, not the pointer.
    std::vector<uint8_t> copy = pixels;
    pc::VideoFrame same = frame;
    same.pixels = copy.data();
    EXPECT_EQ(pc::frame_hash(same), before);
    const struct {
        const char* what;
        uint8_t* byte;
    } changes[] = {
        {"the first pixel", &pixels[0]},          {"a pixel in the second word", &pixels[9]},
        {"a pixel in the fourth word", &pixels[30]}, {"the last pixel", &pixels.back()},
        {"the first colour", &dac[0]},            {"the last colour", &dac.back()},
        {"the border", &frame.border},
    };
    // Each new hash is compared with all earlier ones, so two different changes may not share a
    // hash either. Flipping the bit a second time restores the picture, which keeps the changes
    // from adding up.
    std::vector<uint64_t> seen = {before};
    for (const auto& c : changes) {
        *c.byte ^= 0x80;
        const uint64_t after = pc::frame_hash(frame);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), after), 0) << c.what;
        seen.push_back(after);
        *c.byte ^= 0x80;
        EXPECT_EQ(pc::frame_hash(frame), before) << c.what;
    }
    frame.mode = 0x101;
    EXPECT_NE(pc::frame_hash(frame), before) << "the mode";
}

// A captured picture has the colours the window shows for the same DAC.
TEST_F(Headless, PngPicturesHaveTheWindowsColours)
{
    const uint8_t pixels[2] = {1, 2};
    uint8_t dac[768] = {};
    const uint8_t colours[] = {63, 21, 10, 32, 0, 63};
    // Entry 0 takes the first three bytes, so the copy fills entries 1 and 2, the two that the
    // pixels use.
    std::copy(std::begin(colours), std::end(colours), dac + 3);
    pc::VideoFrame frame;
    frame.mode = 0x13;
    frame.width = 2;
    frame.height = 1;
    frame.pixels = pixels;
    frame.dac = dac;
    const fs::path path = temp("colours.png");
    ASSERT_TRUE(pc::write_png(path.string(), frame));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    // The format is set before the buffer is sized, because PNG_IMAGE_SIZE depends on it: two RGB
    // pixels take 6 bytes.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    uint32_t window[256];
    pc::dac_to_argb(dac, window);
    // The three bytes are joined as RRGGBB and the mask drops the window colour's alpha.
    for (int x = 0; x < 2; ++x)
        EXPECT_EQ(uint32_t{rgb[x * 3]} << 16 | uint32_t{rgb[x * 3 + 1]} << 8 | rgb[x * 3 + 2],
                  window[pixels[x]] & 0xFFFFFF);
    // These pin the ends of the scale without dac_to_argb: red 63 becomes 255, and the second
    // pixel's green 0 stays 0.
    EXPECT_EQ(rgb[0], 255);
    EXPECT_EQ(rgb[4], 0);
}

}  // namespace
