// The keys autoplay pressed, written as an input script and typed back through the game program
// as built, headless: the program must meet every key in the same frame as the player did, so the
// stages the player reached show their first views in the program's capture log, in order.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fixtures/files/program_run.h"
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

TEST(ScriptReplay, TheGameProgramTypingAutoplaysKeysReachesTheSameStages)
{
    const fs::path build = ZINDLE_BUILD_DIR;
    const fs::path work = fs::temp_directory_path() / ("zindle-replay-" + std::to_string(::getpid()));
    for (int heroes : {1, 2}) {
        SCOPED_TRACE(std::to_string(heroes) + " heroes");
        fs::remove_all(work);
        fs::create_directories(work);
        const std::string data = "ZINDLE_DATA=" + (build / "data").string();
        const fs::path script = work / "keys.txt";

        fixtures::ProgramSettings play;
        play.set = {"ZINDLE_PRESENTER=headless", data};
        play.args = {"--heroes", std::to_string(heroes), script.string()};
        const fixtures::ProgramRun played =
            fixtures::run_program((build / "tests" / "autoplay").string(), work.string(), play);
        ASSERT_EQ(played.status, 0) << played.output << played.errors;
        const std::vector<std::string> views = firstViews(played.output);
        ASSERT_EQ(views.size(), autoplayer::firstStagesPlan().size()) << played.output;

        fixtures::ProgramSettings replay;
        replay.set = {"ZINDLE_PRESENTER=headless", data, "ZINDLE_INPUT=" + script.string(),
                      "ZINDLE_CAPTURE=" + (work / "capture").string()};
        const fixtures::ProgramRun replayed = fixtures::run_program((build / "zindle").string(), work.string(), replay);
        EXPECT_EQ(replayed.status, 0) << replayed.errors;
        const std::vector<long> at = shownInOrder(work / "capture" / "frames.log", views);
        for (size_t leg = 0; leg < views.size(); ++leg)
            EXPECT_GE(at[leg], 0) << "leg " << leg << "'s first view " << views[leg]
                                  << " is not shown after the one before";
    }
    fs::remove_all(work);
}

}  // namespace
