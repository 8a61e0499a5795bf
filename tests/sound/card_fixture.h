// A freshly powered-on virtual PC with a Sound Blaster for each test, plus the pieces the tests
// of the sound library share: parameter blocks, WAV files in temporary files, a recording device.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/devices/dma.h"
#include "platform/devices/sound_blaster.h"
#include "platform/machine.h"
#include "platform/present/headless_presenter.h"
#include "platform/pc.h"
#include "sound/sound.h"
#include "tests/fixtures/audio/wav_writer.h"

namespace soundtest {

inline SBInitParam cardParam(uint16_t version, uint16_t freq, bool stereo, uint16_t channels = 16,
                             uint16_t slots = 8, uint16_t port = 0x220, uint8_t irq = 5, uint8_t dma = 1)
{
    SBInitParam p{};
    p.Port = port;
    p.Irq = irq;
    p.Dma = dma;
    p.Version = version;
    p.MixFreq = freq;
    p.Channels = channels;
    p.MixMode = stereo ? 1 : 0;
    p.TotalSample = slots;
    return p;
}

// A temporary file holding `bytes` after `offset` filler bytes, positioned at them.
struct TempFile {
    FILE* file = std::tmpfile();
    explicit TempFile(const std::vector<uint8_t>& bytes, size_t offset = 0)
    {
        std::vector<uint8_t> all(offset, 0x33);
        all.insert(all.end(), bytes.begin(), bytes.end());
        all.resize(all.size() + 64, 0x44);
        std::fwrite(all.data(), 1, all.size(), file);
        std::fseek(file, static_cast<long>(offset), SEEK_SET);
    }
    ~TempFile() { std::fclose(file); }
};

// Writes to the ports it covers are recorded; reads answer as a DSP that is always ready and
// has just been reset (or pass through to `inner` when given).
class PortRecorder : public pc::Device {
public:
    explicit PortRecorder(pc::Device* inner = nullptr) : inner_(inner) {}
    uint8_t in(uint16_t port) override
    {
        if (inner_)
            return inner_->in(port);
        switch (port & 0x0F) {
        case 0x0E: return 0x80;
        case 0x0A: return 0xAA;
        case 0x0C: return 0x00;
        case 0x05: return mixer_;
        default: return 0xFF;
        }
    }
    void out(uint16_t port, uint8_t value) override
    {
        writes.emplace_back(port, value);
        if ((port & 0x0F) == 0x05)
            mixer_ = value;
        if (inner_)
            inner_->out(port, value);
    }
    // The values written to one port, in order.
    std::vector<uint8_t> to(uint16_t port) const
    {
        std::vector<uint8_t> v;
        for (const auto& [p, value] : writes)
            if (p == port)
                v.push_back(value);
        return v;
    }
    std::vector<std::pair<uint16_t, uint8_t>> writes;

private:
    pc::Device* inner_;
    uint8_t mixer_ = 0;
};

class CardTest : public ::testing::Test {
protected:
    void SetUp() override { install({}); }
    void TearDown() override
    {
        SBClose();
        pc::sound_blaster_remove();
        pc::dma_remove();
        if (recorder_) {
            pc::reset_machine(nullptr);
            recorder_.reset();
        }
    }
    void install(const pc::SoundBlasterOptions& options)
    {
        SBClose();
        pc::reset_machine(nullptr);
        card_ = &pc::sound_blaster_install(options);
    }
    // A fresh machine with the card, whose presenter records the sound into the WAV file `path`;
    // the file is complete after finishRecording().
    void record(const std::string& path)
    {
        SBClose();
        pc::HeadlessOptions options;
        options.sound_capture = path;
        recorder_ = pc::make_headless_presenter(options);
        pc::reset_machine(recorder_.get());
        card_ = &pc::sound_blaster_install();
    }
    void finishRecording() { recorder_->shutdown(); }

    // Lets `ms` milliseconds of machine time pass, pumping the mixer every millisecond as the
    // game's waits do.
    static void pump(int ms)
    {
        for (int i = 0; i < ms; ++i) {
            SBUpdate();
            pc_delay(1);
        }
    }

    pc::SoundBlaster* card_ = nullptr;
    std::unique_ptr<pc::Presenter> recorder_;
};

}  // namespace soundtest
