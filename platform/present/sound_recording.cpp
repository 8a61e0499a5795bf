#include "platform/present/sound_recording.h"

#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/devices/opl3.h"
#include "platform/devices/sound_blaster.h"
#include "platform/machine.h"

namespace pc {

namespace {

constexpr uint64_t kNsPerSecond = 1'000'000'000;
// Frames mixed in one go, and frames kept before they are written out.
constexpr uint64_t kMixFrames = 1024;
constexpr size_t kWriteFrames = 16384;

// The frames that start before `elapsed` ns: frame i sounds at i / kAudioRate s.
uint64_t frames_before(uint64_t elapsed)
{
    const unsigned __int128 scaled = static_cast<unsigned __int128>(elapsed) * kAudioRate;
    return static_cast<uint64_t>((scaled + kNsPerSecond - 1) / kNsPerSecond);
}

}  // namespace

std::unique_ptr<SoundRecording> SoundRecording::open(const std::string& path, uint64_t now, std::string& error)
{
    std::unique_ptr<SoundRecording> recording(new SoundRecording);
    recording->path_ = path;
    // Per process: a program this one starts records with the same setting.
    recording->temporary_ = path + "." + std::to_string(::getpid()) + ".new";
    const int fd = ::open(recording->temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    SF_INFO info{};
    info.samplerate = kAudioRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    recording->file_ = sf_open_fd(fd, SFM_WRITE, &info, SF_TRUE);
    if (!recording->file_) {
        error = sf_strerror(nullptr);
        std::remove(recording->temporary_.c_str());
        return nullptr;
    }
    recording->start_ = now;
    recording->last_ = now;
    return recording;
}

SoundRecording::~SoundRecording()
{
    if (file_)
        finish(last_);
}

void SoundRecording::until(uint64_t now)
{
    if (!file_ || now <= last_)
        return;
    last_ = now;
    const uint64_t due = frames_before(now - start_);
    while (frames_ < due) {
        const uint64_t frames = std::min(due - frames_, kMixFrames);
        const size_t at = buffer_.size();
        buffer_.resize(at + 2 * frames);
        // Only the card and the FM chip: the disc's audio is not the machine's sound output. The
        // chip's synthesis costs as much as the rest of a run: it makes its frames on a thread of
        // its own, and they are added in before the buffer is written.
        audio_mix(buffer_.data() + at, static_cast<int>(frames), kAudioRate, {sound_blaster()});
        if (Opl3* chip = opl3()) {
            std::shared_ptr<Opl3Output> output = chip->render_later(static_cast<int>(frames), kAudioRate);
            if (!fm_.empty() && fm_.back().output == output && fm_.back().at + fm_.back().frames == at / 2)
                fm_.back().frames += frames;
            else
                fm_.push_back({std::move(output), at / 2, frames});
        }
        frames_ += frames;
        if (buffer_.size() >= 2 * kWriteFrames)
            flush();
    }
}

void SoundRecording::flush()
{
    for (const FmFrames& fm : fm_)
        fm.output->add_into(buffer_.data() + 2 * fm.at, fm.frames);
    fm_.clear();
    const sf_count_t frames = static_cast<sf_count_t>(buffer_.size() / 2);
    if (frames && sf_writef_short(file_, buffer_.data(), frames) != frames)
        failed_ = true;
    buffer_.clear();
}

bool SoundRecording::finish(uint64_t now)
{
    if (!file_)
        return false;
    until(now);
    flush();
    failed_ = sf_close(file_) != 0 || failed_;
    file_ = nullptr;
    if (!failed_ && std::rename(temporary_.c_str(), path_.c_str()) == 0)
        return true;
    std::remove(temporary_.c_str());
    return false;
}

}  // namespace pc
