// The data set's game disc as the drive plays it: every music track a tune of its own, long
// enough that the game's restart of a running-out track is no click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/audio/cd_audio.h"
#include "engine/system/run_settings.h"
#include "platform/devices/cdrom.h"
#include "tests/engine/machine_fixture.h"
#include "tests/fixtures/dataset/stages/game_dataset.h"

namespace {

class DatasetDisc : public enginetest::MachineTest {
protected:
    void TearDown() override
    {
        cdRelease();
        MachineTest::TearDown();
    }
};

TEST_F(DatasetDisc, EachMusicTrackIsATuneOfItsOwnOfTwentySecondsOrMore)
{
    const std::string sheet = fixtures::disc_save(data_.string(), "ZINDLE", fixtures::dataset_music_tracks(),
                                                  {.one_image = false, .flac = true});
    std::string error;
    ASSERT_TRUE(pc::cdrom().insert(sheet, &error)) << error;
    FrameCount = 60;
    MusicVolume = 192;
    startCDAudio();
    ASSERT_EQ(CDMusicFlag, 1);
    ASSERT_EQ(CdData.HighestTrack, 18);

    constexpr int kRate = 44100, kWindow = kRate / 10;
    std::set<std::vector<int>> tunes;
    for (int t = 2; t <= 18; ++t) {
        SCOPED_TRACE(t);
        EXPECT_GE(cdTrackTicks(t), 20 * FrameCount);
        cdPlay(static_cast<unsigned short>(t));
        // Eight seconds in tenths: how loud each is, and how often the wave crosses zero there
        // (its pitch), the tune's fingerprint.
        std::vector<int16_t> out(2 * kWindow);
        std::vector<int> crossings;
        std::vector<double> levels;
        for (int w = 0; w < 80; ++w) {
            std::fill(out.begin(), out.end(), 0);
            pc::cdrom().render(out.data(), kWindow, kRate);
            double energy = 0;
            int crossed = 0;
            for (int i = 0; i < kWindow; ++i) {
                energy += std::abs(out[2 * i]);
                crossed += i > 0 && (out[2 * i] < 0) != (out[2 * i - 2] < 0);
            }
            levels.push_back(energy / kWindow);
            crossings.push_back(crossed / 10);
        }
        // Sound nearly all the time, with beats that rise and die away: a rhythm, not a drone.
        const double loudest = *std::max_element(levels.begin(), levels.end());
        const auto below = [&](double part) {
            return std::count_if(levels.begin(), levels.end(), [&](double l) { return l < part * loudest; });
        };
        EXPECT_GT(loudest, 1000);
        EXPECT_LE(below(0.02), 4) << "silent stretches";
        EXPECT_GE(below(0.6), 8) << "no beat";
        EXPECT_GE(std::set<int>(crossings.begin(), crossings.end()).size(), 4u) << "a few notes";
        EXPECT_TRUE(tunes.insert(crossings).second) << "the same tune as an earlier track";
        cdStopPlay();
    }
}

}  // namespace
