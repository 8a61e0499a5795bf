// The CD-ROM drive with its DOS driver: an MSCDEX-style install check on int 2Fh (AX=1500h) and
// device requests (AX=1510h, reached in real mode through DPMI 0300h) over a virtual disc
// described by a CUE sheet. Audio tracks are raw 2352-byte sectors in a BINARY file, or sound
// files libsndfile reads (WAVE, FLAC, Ogg Vorbis, AIFF). Track starts and the lead-out come from
// the sheet and the files' lengths, so the table the game reads is the disc's own.
//
// The disc is the sheet named by ZINDLE_CDROM, else the first *.cue file of the data directory;
// ZINDLE_CDROM=none means no drive (the driver is not installed). The drive letter (D unless
// ZINDLE_CD_LETTER says otherwise) opens the sheet's directory.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace pc {

struct CdTrack {
    int number = 0;
    bool audio = true;
    uint8_t control = 0;       // Q-channel control nibble, in the upper four bits
    int32_t start = 0;         // INDEX 01 (High Sierra sectors: 0 is Red Book 00:02:00)
    int32_t data_start = 0;    // first sector the file holds (INDEX 00, after any PREGAP)
    int32_t end = 0;           // first sector after the track
    // Where its sectors come from.
    int file = 0;              // index into the disc's files
    int64_t file_frame = 0;    // the stereo frame of data_start in the file (BINARY: byte / 4)
    int sector_bytes = 2352;
};

struct CdFile {
    std::string path;
    bool binary = false;
    int64_t frames = 0;        // stereo frames (BINARY: bytes / 4)
    int rate = 44100;
};

struct CdDisc {
    std::vector<CdFile> files;
    std::vector<CdTrack> tracks;
    int32_t lead_out = 0;
};

// Reads a CUE sheet and the lengths of the files it names. On failure returns false with a
// message in `error`.
bool read_cue_sheet(const std::string& path, CdDisc& disc, std::string& error);

// One device request as the driver received it.
struct CdRequest {
    std::vector<uint8_t> header;    // header[0] bytes
    std::vector<uint8_t> control;   // the IOCTL control block, as sent
};

class CdRom : public AudioSource {
public:
    CdRom();
    ~CdRom() override;

    bool installed() const { return installed_; }
    const CdDisc& disc() const { return disc_; }
    char letter() const { return letter_; }

    // Inserts the disc of a CUE sheet (replacing any), or removes the drive for an empty path.
    bool insert(const std::string& cue_path, std::string* error = nullptr);

    // For tests: the requests received (the latest few thousand), and a run of forced answers
    // (a drive not ready).
    const std::vector<CdRequest>& requests() const { return requests_; }
    void clear_requests() { requests_.clear(); }
    void answer_next(int count, uint16_t status)
    {
        forced_count_ = count;
        forced_status_ = status;
    }

    // The play state by machine time.
    bool playing();
    int32_t position();
    uint8_t volume() const { return volume_; }

    void render(int16_t* out, int frames, int rate) override;

private:
    bool install_check(PCRegs& regs);
    bool device_request(PCRealModeCall& call);
    uint16_t serve(uint8_t* header, uint8_t* control, int control_length);
    void play(int32_t start, int32_t count);
    void stop();
    void update();

    bool installed_ = false;
    char letter_ = 'D';
    CdDisc disc_;
    std::vector<CdRequest> requests_;
    int forced_count_ = 0;
    uint16_t forced_status_ = 0;

    // Play state, shared with the audio thread.
    std::mutex mutex_;
    bool playing_ = false;
    int32_t play_start_ = 0, play_end_ = 0;
    uint64_t play_started_ns_ = 0;
    int32_t head_ = 0;
    uint8_t volume_ = 255;
    // The audio thread's own cursor, in stereo frames of 44100 Hz from the disc's start.
    int64_t stream_frame_ = 0, stream_end_frame_ = 0;
    bool stream_active_ = false;
    int stream_file_ = -1;
    void* stream_handle_ = nullptr;   // SNDFILE* or FILE*
    bool stream_binary_ = false;
    void close_stream();
};

// The drive of the machine that runs now.
CdRom& cdrom();

}  // namespace pc
