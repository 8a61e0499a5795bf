// Whole runs of the setup program on the headless machine with scripted keys: the built program
// as the user starts it, and the same driver in this process with a virtual card whose output
// is captured.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/devices/sound_blaster.h"
#include "platform/machine.h"
#include "platform/present/headless_presenter.h"
#include "setup/driver.h"
#include "setup/setup_config.h"
#include "setup_fixture.h"

using namespace setup_test;
using fixtures::Bytes;

extern char** environ;

namespace {

// Key strokes: each line "<seconds> <key>" becomes a press and, 40 ms later, a release.
std::string keys(const std::vector<std::pair<double, const char*>>& strokes)
{
    std::ostringstream s;
    for (const auto& [at, key] : strokes) {
        long ms = std::lround(at * 1000);
        s << ms << " press " << key << "\n" << ms + 40 << " release " << key << "\n";
    }
    // Whatever happens, a minute later the run ends.
    s << "60000 quit\n";
    return s.str();
}

Bytes readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A program as built (the setup program unless named), run in `dir` as its data directory;
// exit status and output.
struct ProgramResult {
    int status = -1;
    std::string output;
};

ProgramResult runProgram(const std::string& dir, const std::string& script, const char* name = "vzsetup")
{
    std::ofstream(dir + "/input") << script;
    std::string program = std::string(ZINDLE_BUILD_DIR) + "/" + name;
    std::string out = dir + "/output";
    std::vector<std::string> env = {"ZINDLE_PRESENTER=headless", "ZINDLE_DATA=" + dir, "ZINDLE_INPUT=" + dir + "/input"};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "BLASTER=", 8) != 0)
            env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& s : env)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    ProgramResult run;
    if (::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    Bytes text = readFile(out);
    run.output.assign(text.begin(), text.end());
    return run;
}

// The file a first run without BLASTER writes after "NO SOUND".
const Bytes kFirstRunNoSound = {0x20, 0x02, 0, 0, 5, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                0,    0,    0, 0, 0, 1, 1, 162, 0, 87, 0, 1, 60, 0, 0, 0, 1};

class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = tempDir("run");
        ASSERT_TRUE(fixtures::write_bytes(dir_ + "/VZSETUP.DAT", fixtures::make_vzsetup_dat()));
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string dir_;
};

TEST_F(ProgramRun, FirstRunChoosingNoSoundGoesStraightToSaving)
{
    ProgramResult run = runProgram(dir_, keys({{2.5, "Enter"}, {5.5, "Enter"}}));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(readFile(dir_ + "/zindle.cfg"), kFirstRunNoSound);
}

TEST_F(ProgramRun, EscOnTheWelcomeScreenLeavesTheFileAlone)
{
    Bytes file = {0x20, 0x02, 0, 0, 10, 0, 1, 0, 0x01, 0x02, 0x44, 0xAC, 16, 0, 1, 0, 0,
                  0,    100,  0, 0, 0,  0, 1, 162,  0,    87,   0,    1,  60, 0, 0, 0, 1};
    ASSERT_TRUE(fixtures::write_bytes(dir_ + "/zindle.cfg", file));
    ProgramResult run = runProgram(dir_, keys({{2.5, "Esc"}}));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(readFile(dir_ + "/zindle.cfg"), file);
}

TEST_F(ProgramRun, MissingResourceFileEndsWithItsMessage)
{
    std::filesystem::remove(dir_ + "/VZSETUP.DAT");
    ProgramResult run = runProgram(dir_, keys({}));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("Cannot find PCX VZSETUP.DAT file."), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/zindle.cfg"));
}

const std::vector<std::pair<double, const char*>> kSoundBlaster16 = {
    {2.5, "Enter"},                                                            // welcome
    {5.5, "Down"}, {5.7, "Down"}, {5.9, "Down"}, {6.1, "Down"}, {6.3, "Down"}, // SOUND BLASTER 16/AWE
    {6.6, "Enter"},
    {9.3, "Enter"},    // SETTINGS OK.
    {11.8, "Enter"},   // after INITIAL SUCCESSFULLY.
    {19.0, "Enter"},   // NO: do not test again
};

// The file a run that chose and tested a Sound Blaster 16 at 220h, IRQ 5, DMA 1 writes.
const Bytes kSoundBlaster16File = {0x20, 0x02, 0, 0, 5, 0, 1, 0, 0x00, 0x04, 0x44, 0xAC, 16, 0, 1, 0, 0,
                                   0,    100,  0, 0, 0, 1, 1, 162,  0,    87,   0,    1,  60, 0, 0, 0, 1};

// Without zindle.cfg the game starts the setup program, which the user leads through the card
// test to the save; the game then goes on with the file.
TEST_F(ProgramRun, TheGameRunsTheSetupWhenItsConfigurationIsMissing)
{
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ZINDLE_BUILD_DIR) + "/data"))
        if (entry.path().filename() != "zindle.cfg")
            std::filesystem::copy(entry.path(), dir_ + "/" + entry.path().filename().string(),
                                  std::filesystem::copy_options::overwrite_existing);
    ProgramResult run = runProgram(dir_, keys(kSoundBlaster16), "zindle");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(readFile(dir_ + "/zindle.cfg"), kSoundBlaster16File);
    // The virtual PC's card chosen at its jumpers is what the data set's file holds.
    EXPECT_EQ(readFile(dir_ + "/zindle.cfg"), readFile(std::string(ZINDLE_BUILD_DIR) + "/data/zindle.cfg"));
}

// A file damaged in its frame rate (6: no such rate) makes the game refuse to start; the setup
// program takes the first-run rate for it, so once it has saved, the game starts.
TEST_F(ProgramRun, ADamagedFileIsMendedBySavingItAndTheGameStarts)
{
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ZINDLE_BUILD_DIR) + "/data"))
        std::filesystem::copy(entry.path(), dir_ + "/" + entry.path().filename().string(),
                              std::filesystem::copy_options::overwrite_existing);
    Bytes damaged = kFirstRunNoSound;
    damaged[28] = 6;
    ASSERT_TRUE(fixtures::write_bytes(dir_ + "/zindle.cfg", damaged));
    EXPECT_EQ(runProgram(dir_, keys({}), "zindle").status, 1);   // "Zindle Configuration Failed!"

    EXPECT_EQ(runProgram(dir_, keys({{2.5, "Enter"}, {5.5, "Enter"}})).status, 0);
    EXPECT_EQ(readFile(dir_ + "/zindle.cfg"), kFirstRunNoSound);
    ProgramResult started = runProgram(dir_, keys({}), "zindle");
    EXPECT_EQ(started.status, 0);
    EXPECT_EQ(started.output, "\nThanks for Playing Vintry ZINDLE!");
}

// In this process: the driver from start to end with a virtual Sound Blaster 16 at 220h.
class CardRun : public ProgramRun {
protected:
    void SetUp() override
    {
        ProgramRun::SetUp();
        ::setenv("ZINDLE_DATA", dir_.c_str(), 1);
        ::unsetenv("BLASTER");
    }
    void TearDown() override
    {
        pc::sound_blaster_remove();
        ::unsetenv("ZINDLE_DATA");
        ProgramRun::TearDown();
    }
    // Runs the whole program on the script; the card's capture.
    pc::SoundBlaster::Capture run(const std::string& script)
    {
        pc::HeadlessOptions options;
        options.input_text = script;
        presenter_ = pc::make_headless_presenter(options);
        pc::reset_machine(presenter_.get());
        pc::SoundBlaster& card = pc::sound_blaster_install({});
        card.start_capture();
        EXPECT_EQ(RunSetup(), 0);
        return card.take_capture();
    }
    std::unique_ptr<pc::Presenter> presenter_;
};

// Loudness of each side over windows of `frames` stereo frames: the mean distance from the
// window's mean level, so a steady offset counts as silence.
struct Loudness {
    double left, right;
};

std::vector<Loudness> loudness(const pc::SoundBlaster::Capture& c, size_t frames)
{
    std::vector<Loudness> out;
    for (size_t i = 0; i + 2 * frames <= c.bytes.size(); i += 2 * frames) {
        double mean[2] = {0, 0}, spread[2] = {0, 0};
        for (size_t f = 0; f < 2 * frames; ++f)
            mean[f % 2] += c.bytes[i + f];
        for (double& m : mean)
            m /= static_cast<double>(frames);
        for (size_t f = 0; f < 2 * frames; ++f)
            spread[f % 2] += std::fabs(c.bytes[i + f] - mean[f % 2]);
        out.push_back({spread[0] / frames, spread[1] / frames});
    }
    return out;
}

enum class Side { Centre, Left, Right };

// The sounding stretches of a capture, each classified by where it is heard.
std::vector<Side> stretches(const pc::SoundBlaster::Capture& c)
{
    std::vector<Side> sides;
    bool sounding = false;
    double left = 0, right = 0;
    std::vector<Loudness> windows = loudness(c, 441);   // 10 ms at 44.1 kHz
    windows.push_back({0, 0});
    for (const Loudness& w : windows) {
        bool on = w.left + w.right > 1.0;
        if (on) {
            left += w.left;
            right += w.right;
        } else if (sounding) {
            sides.push_back(left > 10 * right ? Side::Left : right > 10 * left ? Side::Right : Side::Centre);
            left = right = 0;
        }
        sounding = on;
    }
    return sides;
}

TEST_F(CardRun, SoundBlaster16IsTestedCentreLeftRightAndSaved)
{
    pc::SoundBlaster::Capture capture = run(keys(kSoundBlaster16));
    EXPECT_EQ(readFile(dir_ + "/zindle.cfg"), kSoundBlaster16File);
    ASSERT_FALSE(capture.segments.empty());
    EXPECT_TRUE(capture.segments.front().format.stereo);
    EXPECT_EQ(capture.segments.front().format.rate_num, 44100u * capture.segments.front().format.rate_den);
    // Reversed stereo is the start value: the "LEFT" sound goes to the card's first byte.
    EXPECT_EQ(stretches(capture), (std::vector<Side>{Side::Centre, Side::Left, Side::Right}));
}

// "REVERSE STEREO", then "YES": the settings come back and the second test, on a card started
// again, plays left and right the other way round; the choice is saved.
TEST_F(CardRun, ReverseStereoSwapsTheSidesOfTheNextTestAndIsSaved)
{
    std::vector<std::pair<double, const char*>> strokes(kSoundBlaster16.begin(), kSoundBlaster16.end() - 1);
    strokes.insert(strokes.end(), {{19.0, "Down"}, {19.3, "Enter"}, {19.6, "Up"}, {19.9, "Up"}, {20.2, "Enter"},
                                   {22.2, "Enter"}, {24.0, "Enter"}, {31.2, "Enter"}});
    pc::SoundBlaster::Capture capture = run(keys(strokes));
    Bytes cfg = readFile(dir_ + "/zindle.cfg");
    ASSERT_EQ(cfg.size(), 34u);
    EXPECT_EQ(cfg[22], 0);
    EXPECT_EQ(stretches(capture), (std::vector<Side>{Side::Centre, Side::Left, Side::Right, Side::Centre,
                                                     Side::Right, Side::Left}));
}

// The Korean texts: the whole card path with the language of a file that chose them, which the
// program keeps as it was.
TEST_F(CardRun, KoreanTextsRunTheWholePathAndTheLanguageIsKept)
{
    Bytes file = {0x20, 0x02, 0, 0, 5, 0, 1, 0, 0x00, 0x04, 0, 0, 0, 0, 0, 0, 0,
                  0,    0,    0, 0, 0, 1, 0, 162, 0,    87,   0, 1, 60, 0, 0, 0, 1};
    ASSERT_TRUE(fixtures::write_bytes(dir_ + "/zindle.cfg", file));
    pc::SoundBlaster::Capture capture = run(keys({{3.0, "Enter"}, {7.0, "Enter"}, {11.0, "Enter"}, {14.5, "Enter"},
                                                  {23.0, "Enter"}}));
    Bytes cfg = readFile(dir_ + "/zindle.cfg");
    ASSERT_EQ(cfg.size(), 34u);
    EXPECT_EQ(cfg[23], 0);
    EXPECT_EQ(cfg[8], 0x00);
    EXPECT_EQ(cfg[9], 0x04);
    EXPECT_EQ(cfg[10], 0x44);   // the test ran: 44100 Hz
    EXPECT_EQ(stretches(capture).size(), 3u);
}

}  // namespace
