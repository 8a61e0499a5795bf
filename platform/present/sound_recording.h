// What a person at a headless run would have heard: the card's and the FM chip's sound, mixed by
// machine time into one WAV file at the rate and in the format of the window's audio (signed
// 16-bit stereo at kAudioRate), silent where nothing plays. The file covers machine time from the
// recording's start to its finish, so its length is the time played.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sf_private_tag;

namespace pc {

class Opl3Output;

class SoundRecording {
public:
    // Starts at machine time `now`, into a temporary file beside `path`; null with the reason
    // in `error` when it cannot be written.
    static std::unique_ptr<SoundRecording> open(const std::string& path, uint64_t now, std::string& error);
    ~SoundRecording();

    // Mixes the sound made before `now` (the devices' state up to now, before anything the
    // program does next).
    void until(uint64_t now);
    // Brings the file up to `now`, completes it and puts it in place; false when that failed.
    bool finish(uint64_t now);

    const std::string& path() const { return path_; }

private:
    SoundRecording() = default;
    void flush();

    std::string path_, temporary_;
    sf_private_tag* file_ = nullptr;
    uint64_t start_ = 0;
    uint64_t last_ = 0;     // the latest time mixed up to
    uint64_t frames_ = 0;   // mixed so far
    std::vector<int16_t> buffer_;
    // The FM chip's frames of the buffer, made later (frame numbers within the buffer).
    struct FmFrames {
        std::shared_ptr<Opl3Output> output;
        size_t at, frames;
    };
    std::vector<FmFrames> fm_;
    bool failed_ = false;
};

}  // namespace pc
