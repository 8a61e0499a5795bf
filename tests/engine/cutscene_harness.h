// Shared ground for the VESA, FLI and joystick tests: a fresh machine whose clock records what the
// screen shows each time the program waits, archives written into the test's data directory, and
// a look at the whole 640 x 480 (or 320 x 200) picture.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/files/archives.h"
#include "platform/machine.h"
#include "tests/engine/machine_fixture.h"
#include "tests/fixtures/files/archive_writer.h"

namespace cutscenetest {

// What the screen showed at one wait of the program.
struct Shot {
    int mode = 0;
    uint8_t border = 0;
    std::vector<uint8_t> pixels;   // the probed pixels, or the whole picture
    std::vector<uint8_t> dac;
};

struct Probe {
    int x, y;
};

// A virtual clock that keeps every distinct picture the program leaves on screen while it idles,
// and can run a hook before each wait (to press a key or move the stick at the right moment).
class RecordingClock : public enginetest::VirtualClock {
public:
    void idle_until(uint64_t deadline) override
    {
        if (recording) {
            pc::VideoFrame f = pc::video_frame();
            if (f.pixels && f.dac) {
                Shot s;
                s.mode = f.mode;
                s.border = f.border;
                if (probes.empty())
                    s.pixels.assign(f.pixels, f.pixels + static_cast<size_t>(f.width) * f.height);
                for (Probe p : probes)
                    s.pixels.push_back(p.x < f.width && p.y < f.height ? f.pixels[p.y * f.width + p.x] : 0);
                s.dac.assign(f.dac, f.dac + 768);
                if (shots.empty() || shots.back().pixels != s.pixels || shots.back().dac != s.dac ||
                    shots.back().mode != s.mode || shots.back().border != s.border)
                    shots.push_back(std::move(s));
            }
            if (onIdle)
                onIdle(shots);
        }
        enginetest::VirtualClock::idle_until(deadline);
    }

    bool recording = false;
    std::vector<Probe> probes;
    std::vector<Shot> shots;
    std::function<void(const std::vector<Shot>&)> onIdle;
};

class CutsceneTest : public enginetest::MachineTest {
protected:
    void SetUp() override
    {
        ::testing::FLAGS_gtest_death_test_style = "threadsafe";
        MachineTest::SetUp();
        pc::reset_machine(&recorder_);
    }

    // Writes ZINDLE.DAn with these entries and opens it as FMergn.
    void archive(int n, const std::vector<fixtures::Bytes>& entries)
    {
        std::string name = "ZINDLE.DA" + std::to_string(n);
        writeData(name, fixtures::archive_file(entries));
        FileMerg* archives[] = {&FMerg1, &FMerg2, &FMerg3, &FMerg4, &FMerg5};
        archives[n - 1]->loadFile(name.c_str());
    }

    // The picture now: 640 x 480 in the VESA mode, 320 x 200 in mode 13h.
    std::vector<uint8_t> screen()
    {
        pc::VideoFrame f = pc::video_frame();
        return std::vector<uint8_t>(f.pixels, f.pixels + static_cast<size_t>(f.width) * f.height);
    }

    RecordingClock recorder_;
};

// A 768-byte palette whose every component is `value`.
inline fixtures::Bytes flatPalette(uint8_t value) { return fixtures::Bytes(768, value); }

}  // namespace cutscenetest
