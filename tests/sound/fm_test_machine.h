// A headless machine with an OPL3 at 388h whose register writes are logged.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "platform/devices/opl3.h"
#include "platform/machine.h"
#include "tests/fixtures/audio/fm_music_writer.h"

class FmMachine : public ::testing::Test {
protected:
    void SetUp() override {
        pc::reset_machine(nullptr);
        chip = &pc::opl3_install(0x388);
        chip->log_writes(true);
    }
    void TearDown() override { pc::opl3_remove(); }

    // The register writes since the last call.
    std::vector<pc::Opl3::Write> writes() { return chip->take_writes(); }

    pc::Opl3* chip = nullptr;
};

// The bytes as a stream, the way a song is read from a file.
inline FILE* memory_stream(std::vector<uint8_t>& bytes) {
    return fmemopen(bytes.data(), bytes.size(), "rb");
}
