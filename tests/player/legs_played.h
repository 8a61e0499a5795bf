// The checks every run of a plan makes of the legs it played: each leg reached, its own first
// view drawn over the loading picture, the heroes in play throughout, every way done and each leg
// handing over to the next one's stage; the last leg left by the quit prompt for the title. The
// frames of each leg are recorded as `<prefix><leg>, frames`.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/system/run_settings.h"
#include "frontend/menus/title_screen.h"
#include "heroes/player.h"
#include "tests/player/game_player.h"
#include "world/stage_table.h"

namespace autoplayer {

inline void expectPlanPlayed(const std::vector<LegPlan>& plan, const std::vector<LegRecord>& legs,
                             const std::string& prefix = "")
{
    ASSERT_EQ(legs.size(), plan.size()) << (legs.empty() ? "" : legs.back().name + "\n" + legs.back().log);
    std::set<uint64_t> views;
    for (size_t n = 0; n < legs.size(); ++n) {
        const LegRecord& r = legs[n];
        SCOPED_TRACE(r.name + "\n" + r.log);
        ::testing::Test::RecordProperty(prefix + r.name + ", frames", r.frames);
        EXPECT_GT(r.firstViewChanged, 64000 / 4) << "the first view is drawn over the loading picture";
        EXPECT_TRUE(r.heroesInPlay);
        views.insert(r.firstView);
        if (n + 1 < legs.size()) {
            EXPECT_TRUE(r.goalsDone);
            EXPECT_EQ(r.handedTo, ProcessPTR[plan[n + 1].index]);
        }
    }
    EXPECT_EQ(views.size(), legs.size()) << "each leg shows its own first view";
    // The last leg is left by the quit prompt, back to the title.
    EXPECT_EQ(MainProcessPTR, loadTitle);
    EXPECT_EQ(PlayerCPUPTR, nullptr);
    EXPECT_EQ(PlayerFANPTR, nullptr);
}

// The frame of the line of a leg's pilot log that holds `what` (the log's lines begin "frame N: ");
// -1 when no line holds it.
inline int frameLogged(const std::string& log, const std::string& what)
{
    const size_t at = log.find(what);
    const size_t line = at == std::string::npos ? std::string::npos : log.rfind("frame ", at);
    return line == std::string::npos ? -1 : std::stoi(log.substr(line + 6));
}

}  // namespace autoplayer
