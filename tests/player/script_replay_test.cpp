// The keys autoplay pressed, written as an input script and typed back through the game program
// as built, headless: the program must meet every key in the same frame as the player did, so the
// stages the player reached show their first views in the program's capture log, in order. The
// program reads the script through a named pipe as autoplay types it, the two runs side by side.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/machine.h"
#include "tests/fixtures/files/program_run.h"
#include "tests/player/ending_pictures.h"
#include "tests/player/game_player.h"

namespace fs = std::filesystem;

namespace {

// The first views autoplay reports, one "<leg>: <n> frames, first view <hash>" line per leg.
std::vector<std::string> firstViews(const std::string& output)
{
    std::vector<std::string> views;
    std::istringstream lines(output);
    const std::string mark = "first view ";
    for (std::string line; std::getline(lines, line);)
        if (const size_t at = line.find(mark); at != std::string::npos)
            views.push_back(line.substr(at + mark.size(), 16));
    return views;
}

// The ending's pictures autoplay saw, one "ending picture <hash>" line each.
std::vector<std::string> endingPictures(const std::string& output)
{
    std::vector<std::string> pictures;
    std::istringstream lines(output);
    const std::string mark = "ending picture ";
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(mark, 0) == 0)
            pictures.push_back(line.substr(mark.size(), 16));
    return pictures;
}

// The machine time, in seconds, of the last view in the capture log ("<n> <ms> <mode> <hash>" a line).
double lastViewSeconds(const fs::path& log)
{
    double ms = 0;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
        if (const size_t at = line.find(' '); at != std::string::npos)
            ms = std::atof(line.c_str() + at + 1);
    return ms / 1000;
}

// Where each view shows first in the capture log ("<n> <ms> <mode> <hash>" a line), each looked
// for after the one before; -1 from the first not found on.
std::vector<long> shownInOrder(const fs::path& log, const std::vector<std::string>& views)
{
    std::vector<std::string> hashes;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
        hashes.push_back(line.substr(line.find_last_of(' ') + 1));
    std::vector<long> at;
    size_t from = 0;
    for (const std::string& view : views) {
        while (from < hashes.size() && hashes[from] != view)
            ++from;
        at.push_back(from < hashes.size() ? static_cast<long>(from++) : -1);
    }
    return at;
}

// Ten-second stretches of a WAV capture (PCM of 8 or 16 bits, mono or stereo, at the rate its
// header gives), and how many of them sound: more than one sample in a thousand away from silence.
struct Stretches {
    long total = 0;
    long sounding = 0;
    std::string error;
    uint32_t rate = 0;
    int channels = 0, bits = 0;
    double seconds = 0;  // the length of the data at the header's format
};

Stretches soundingStretches(const fs::path& wav)
{
    Stretches s;
    std::ifstream in(wav, std::ios::binary);
    auto u32 = [](const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; };
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) {
        s.error = "not a RIFF WAVE file";
        return s;
    }
    int& channels = s.channels;
    int& bits = s.bits;
    uint32_t& rate = s.rate;
    for (unsigned char chunk[8]; in.read(reinterpret_cast<char*>(chunk), 8);) {
        const uint32_t size = u32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            std::vector<unsigned char> fmt(size);
            in.read(reinterpret_cast<char*>(fmt.data()), size);
            if (size < 16 || (fmt[0] | fmt[1] << 8) != 1) {
                s.error = "not PCM";
                return s;
            }
            channels = fmt[2] | fmt[3] << 8;
            rate = u32(fmt.data() + 4);
            bits = fmt[14] | fmt[15] << 8;
            continue;
        }
        if (std::memcmp(chunk, "data", 4) != 0) {
            in.seekg(size + (size & 1), std::ios::cur);
            continue;
        }
        if ((bits != 8 && bits != 16) || channels < 1 || rate == 0) {
            s.error = "no usable format before the data";
            return s;
        }
        const size_t bytesPerSample = static_cast<size_t>(bits / 8);
        s.seconds = static_cast<double>(size) / static_cast<double>(size_t{rate} * static_cast<size_t>(channels) * bytesPerSample);
        const size_t stretch = size_t{rate} * static_cast<size_t>(channels) * 10 * bytesPerSample;
        std::vector<unsigned char> bytes(stretch);
        for (uint32_t left = size; left > 0;) {
            const size_t n = std::min<size_t>(left, stretch);
            if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(n)))
                break;
            left -= static_cast<uint32_t>(n);
            if (n < stretch / 2)
                break;   // the last moments before the program ended
            size_t away = 0;
            for (size_t i = 0; i + bytesPerSample <= n; i += bytesPerSample) {
                const int level = bits == 8 ? (bytes[i] - 128) * 256 : static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8);
                away += std::abs(level) >= 3 * 256;
            }
            ++s.total;
            s.sounding += away * 1000 > n / bytesPerSample;
        }
        return s;
    }
    s.error = "no data chunk";
    return s;
}

// A run of autoplay's: its arguments, its plans, and the ten-second stretches of play it takes at
// least.
struct PlayedRun {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::vector<autoplayer::LegPlan>> (*plans)();
    long stretches;
    bool pad = false;  // a stretch of it is played on the game port's stick
};

const PlayedRun kRuns[] = {
    {"OneHero", {"--heroes", "1"}, [] { return autoplayer::playthrough(1); }, 60},
    {"TwoHeroes", {"--heroes", "2"}, [] { return autoplayer::playthrough(2); }, 60},
    // Short: stage 0 with the join, a couple of minutes of play.
    {"PadJoin", {"--pad-join"}, autoplayer::padJoinPlaythrough, 6, true},
};

void PrintTo(const PlayedRun& run, std::ostream* os) { *os << run.name; }

class ScriptReplay : public ::testing::TestWithParam<PlayedRun> {};

TEST_P(ScriptReplay, TheGameProgramTypingAutoplaysKeysReachesTheSameStages)
{
    const fs::path build = ZINDLE_BUILD_DIR;
    const fs::path work = fs::temp_directory_path() / ("zindle-replay-" + std::to_string(::getpid()));
    const PlayedRun& run = GetParam();
    fs::remove_all(work);
    // The game saves into its data directory: each run has a copy of the build's.
    for (const char* side : {"play", "replay"}) {
        fs::create_directories(work / side);
        fs::copy(build / "data", work / side / "data", fs::copy_options::recursive);
    }
    const fs::path script = work / "keys.txt";
    const fs::path live = work / "keys.pipe";
    ASSERT_EQ(::mkfifo(live.c_str(), 0600), 0) << std::strerror(errno);

    // The whole game, in a sanitizer build, takes minutes. Either run stops the other when it
    // fails: the replay would wait for keys that never come, or autoplay for its reader.
    std::atomic<bool> playFailed = false, replayFailed = false;
    fixtures::ProgramSettings play;
    play.set = {"ZINDLE_PRESENTER=headless", "ZINDLE_DATA=" + (work / "play" / "data").string()};
    play.args = {"--live", live.string()};
    play.args.insert(play.args.end(), run.args.begin(), run.args.end());
    play.args.push_back(script.string());
    play.seconds = 900;
    play.stop = &replayFailed;
    fixtures::ProgramSettings replay;
    replay.set = {"ZINDLE_PRESENTER=headless", "ZINDLE_DATA=" + (work / "replay" / "data").string(),
                  "ZINDLE_INPUT=" + live.string(), "ZINDLE_CAPTURE=" + (work / "capture").string(),
                  "ZINDLE_SOUND_CAPTURE=" + (work / "sound.wav").string()};
    replay.seconds = 900;
    replay.stop = &playFailed;
    fixtures::ProgramRun played;
    std::thread playing([&] {
        played = fixtures::run_program((build / "tests" / "autoplay").string(), (work / "play").string(), play);
        playFailed = played.status != 0;
    });
    const fixtures::ProgramRun replayed = fixtures::run_program((build / "zindle").string(), (work / "replay").string(), replay);
    replayFailed = replayed.status != 0;
    playing.join();
    ASSERT_EQ(played.status, 0) << played.output << played.errors;
    EXPECT_EQ(replayed.status, 0) << replayed.errors;
    const std::vector<std::string> views = firstViews(played.output);
    size_t legs = 0;
    bool toTheEnd = false;
    for (const std::vector<autoplayer::LegPlan>& plan : run.plans()) {
        legs += static_cast<size_t>(
            std::count_if(plan.begin(), plan.end(), [](const autoplayer::LegPlan& l) { return l.untilLevel == 0; }));
        toTheEnd = plan.back().index == 15 && !plan.back().goals.empty();
    }
    // Each leg of the plans is played (but those that only grow the heroes, passed by once they
    // have grown); a game lost and loaded again plays the legs from where it was saved once more,
    // each with a first view of its own, and all of them are replayed in turn.
    // (Autoplay's own status says that every leg, as last played, was played out.)
    ASSERT_GE(views.size(), legs) << played.output;
    // A hero of the pad run walks and fights on the stick: the script moves it off the centre
    // and presses its buttons again and again.
    long moved = 0, pressed = 0;
    std::ifstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        int x = 0, y = 0;
        unsigned buttons = 0;
        if (std::sscanf(line.c_str(), "%*u stick %d %d %u", &x, &y, &buttons) == 3) {
            moved += x != 0 || y != 0;
            pressed += buttons != 0;
        }
    }
    EXPECT_EQ(moved > 100 && pressed > 100, run.pad) << moved << " stick lines off the centre, " << pressed
                                                     << " with a button down";
    // Played to the end, the final boss hands over to the ending's twelve pictures.
    const std::vector<std::string> ending = endingPictures(played.output);
    EXPECT_EQ(ending.size(), toTheEnd ? autoplayer::kEndingPictures : 0u) << played.output;
    std::vector<std::string> shown = views;
    shown.insert(shown.end(), ending.begin(), ending.end());
    const std::vector<long> at = shownInOrder(work / "capture" / "frames.log", shown);
    for (size_t n = 0; n < shown.size(); ++n)
        EXPECT_GE(at[n], 0) << (n < views.size() ? "leg " + std::to_string(n) + "'s first view "
                                                 : "ending picture " + std::to_string(n - views.size()) + " ")
                            << shown[n] << " is not shown after the one before";
    // The data set's card played the game's sounds all the way: most stretches of play carry some.
    const Stretches sound = soundingStretches(work / "sound.wav");
    EXPECT_EQ(sound.error, "");
    // One recording of what a person heard, in the window's audio format, as long as the play.
    EXPECT_EQ(sound.rate, static_cast<uint32_t>(pc::kAudioRate));
    EXPECT_EQ(sound.channels, 2);
    EXPECT_EQ(sound.bits, 16);
    const double shownUntil = lastViewSeconds(work / "capture" / "frames.log");
    EXPECT_GE(sound.seconds, shownUntil) << "the capture ends before the last view";
    EXPECT_LE(sound.seconds, shownUntil + 60) << "the capture runs on a minute past the last view";
    RecordProperty("seconds captured, seconds to the last view", std::to_string(sound.seconds) + ", " + std::to_string(shownUntil));
    EXPECT_GT(sound.total, run.stretches) << "the run's play, at least";
    EXPECT_GT(sound.sounding * 2, sound.total) << sound.sounding << " of " << sound.total << " stretches sound";
    RecordProperty("ten-second stretches that sound", std::to_string(sound.sounding) + " of " + std::to_string(sound.total));
    fs::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(Runs, ScriptReplay, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<PlayedRun>& p) { return std::string(p.param.name); });

}  // namespace
