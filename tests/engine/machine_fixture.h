// A freshly powered-on virtual PC for each test, on a virtual clock that jumps to the next device
// event whenever the program idles, and a scratch data directory (ZINDLE_DATA).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/machine.h"
#include "tests/fixtures/files/archive_writer.h"

namespace enginetest {

class VirtualClock : public pc::Presenter {
public:
    bool is_headless() const override { return true; }
    uint64_t now_ns() override { return now_; }
    void charge(uint64_t ns) override { now_ += ns; }
    void poll() override {}
    void idle_until(uint64_t deadline) override
    {
        // With nothing scheduled, let a millisecond pass so that busy-waits still end.
        now_ = deadline == pc::kNever || deadline <= now_ ? now_ + 1000000 : deadline;
    }

private:
    uint64_t now_ = 0;
};

class MachineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pc::reset_machine(&clock_);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        data_ = std::filesystem::temp_directory_path() /
                ("zindle-engine-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        ::setenv("ZINDLE_DATA", data_.c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("ZINDLE_DATA");
        std::filesystem::remove_all(data_);
        // The clock goes with the fixture: a later test of the process that uses the machine without
        // powering it on again must not find it running on a clock that no longer exists.
        pc::reset_machine(nullptr);
    }

    std::string dataPath(const std::string& name) const { return (data_ / name).string(); }
    void writeData(const std::string& name, const fixtures::Bytes& bytes) const
    {
        ASSERT_TRUE(fixtures::archive_save(dataPath(name), bytes));
    }

    VirtualClock clock_;
    std::filesystem::path data_;
};

}  // namespace enginetest
