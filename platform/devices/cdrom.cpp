/*
 * Plays the part of a CD-ROM drive with its DOS driver, using a CUE sheet as the disc. The sheet
 * is parsed into files and tracks laid end to end in sectors; driver requests arrive through
 * interrupt 2Fh, are logged and served, and their status is written back into the request.
 * Playback runs on two cursors: the head follows machine time, while the sound cursor moves as
 * render is asked for samples. The mutex guards the playback state they share, and close_stream
 * expects its caller to hold it already.
 */
#include "platform/devices/cdrom.h"

#include <dirent.h>
#include <sndfile.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/board.h"

namespace pc {

namespace {

constexpr int kFramesPerSector = 588;   // 44100 Hz / 75 sectors per second
constexpr int kSampleRate = 44100;
constexpr int64_t kLongestDiscSeconds = 100 * 60;   // the longest track the table can hold
constexpr int32_t kRedBookOffset = 150; // sector 0 is 00:02:00
constexpr size_t kKeptRequests = 4096;

// Driver status words.
constexpr uint16_t kDone = 0x0100;
// In a driver status word bit 15 marks an error, bit 8 says the request is done, and the low byte
// is the error code.
constexpr uint16_t kErrorUnknownUnit = 0x8101;
constexpr uint16_t kErrorUnknownCommand = 0x8103;
constexpr uint16_t kErrorSectorNotFound = 0x8108;
constexpr uint16_t kErrorGeneral = 0x810C;

std::string directory_of(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// The file `name` in `dir`, matched without regard to case as a DOS user's copy may differ.
std::string find_in(const std::string& dir, const std::string& name)
{
    // An absolute path is returned untested; the caller's stat or sf_open finds out if it is
    // missing. An empty result means that nothing matched.
    if (!name.empty() && name[0] == '/')
        return name;
    std::string exact = dir + "/" + name;
    struct stat st;
    if (::stat(exact.c_str(), &st) == 0)
        return exact;
    std::string found;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            // Entries are compared by their bare names, so a name with a subdirectory in it can
            // only be found by the exact path above.
            if (::strcasecmp(e->d_name, name.c_str()) == 0) {
                found = dir + "/" + e->d_name;
                break;
            }
        }
        ::closedir(d);
    }
    return found;
}

// Splits a CUE line into words; a quoted string is one word.
std::vector<std::string> words_of(const std::string& line)
{
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        if (i >= line.size())
            break;
        std::string w;
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            // Without a closing quote the word runs to the end of the line. The index may then
            // pass the line's size, which ends the outer loop.
            if (end == std::string::npos)
                end = line.size();
            w = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                w += line[i++];
        }
        out.push_back(w);
    }
    return out;
}

bool parse_msf(const std::string& text, int32_t& sectors)
{
    unsigned m, s, f;
    char tail;
    // The extra %c catches trailing text: "02:10:37x" fills four fields instead of three and is
    // refused. 02:10:37 gives 2 * 4500 + 10 * 75 + 37 = 9787 sectors.
    if (std::sscanf(text.c_str(), "%u:%u:%u%c", &m, &s, &f, &tail) != 3 || s >= 60 || f >= 75 || m > 99)
        return false;
    sectors = static_cast<int32_t>(m * 4500 + s * 75 + f);
    return true;
}

// Gives the bytes that one sector of the type takes in a BINARY file, or 0 for an unknown type,
// which the parser refuses.
int sector_bytes_of(const std::string& type)
{
    std::string t = type;
    for (char& c : t)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (t == "AUDIO" || t == "MODE1/2352" || t == "MODE2/2352")
        return 2352;
    if (t == "MODE1/2048" || t == "MODE2/2048")
        return 2048;
    if (t == "MODE2/2336" || t == "CDI/2336")
        return 2336;
    if (t == "CDG")
        return 2448;
    return 0;
}

uint32_t red_book(int32_t sector)
{
    // Minute, second and frame go into bits 16, 8 and 0. Sector 9787 becomes 9937 with the offset,
    // which is 02:12:37 or 0x020C25.
    const int32_t s = sector + kRedBookOffset;
    return static_cast<uint32_t>((s / 4500) << 16 | ((s / 75) % 60) << 8 | s % 75);
}

void put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t get32(const uint8_t* p)
{
    // The top byte is widened to unsigned before its shift, since shifting it as an int could run
    // into the sign bit.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// A Red Book address as the driver receives it (frame, second, minute) to a sector.
int32_t from_red_book(uint32_t rb)
{
    // Addresses before 00:02:00 come out negative; a play request refuses them and a seek clamps
    // them to 0.
    return static_cast<int32_t>(((rb >> 16) & 0xFF) * 4500 + ((rb >> 8) & 0xFF) * 75 + (rb & 0xFF)) - kRedBookOffset;
}

// Sheet tracks before layout.
struct SheetTrack {
    int number = 0;
    int file = -1;
    bool audio = true;
    int sector_bytes = 2352;
    uint8_t control = 0;
    int32_t pregap = 0;
    // Sectors from the start of the track's file; -1 means that the sheet gave no such index.
    int32_t index0 = -1, index1 = -1;
    int line = 0;   // of its TRACK command, for what is found wrong with it later
};

// A sound file's length in its own frames. A stream may leave it unsaid (a FLAC written as it was
// recorded has 0, "unknown", in its header, which the reader reports as the largest count): then
// it is counted by decoding, up to one frame more than `most`.
int64_t sound_frames(SNDFILE* sf, const SF_INFO& info, int64_t most)
{
    if (info.frames >= 0 && info.frames <= most)
        return info.frames;
    // The channel count sizes the buffer, so the caller checks it first. Decoding also moves the
    // read position, which does no harm as the caller closes the handle afterwards.
    std::vector<short> buffer(4096 * static_cast<size_t>(info.channels));
    int64_t total = 0;
    // Reading stops once the total passes `most`, so a larger result tells only that the sound is
    // too long and not its true length.
    for (sf_count_t got; total <= most && (got = sf_readf_short(sf, buffer.data(), 4096)) > 0;)
        total += got;
    return total;
}

}  // namespace

bool read_cue_sheet(const std::string& path, CdDisc& disc, std::string& error)
{
    // The result is cleared first and may be left half filled on failure, so a caller should not
    // use it unless this returns true.
    disc = {};
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the CUE sheet " + path;
        return false;
    }
    const std::string dir = directory_of(path);
    std::vector<SheetTrack> tracks;
    std::string line;
    int line_number = 0;
    // Puts the path and current line before the message and returns false, so an error can be
    // reported and returned in one statement. The layout pass sets line_number back to the track's
    // own line for this.
    auto fail = [&](const std::string& what) {
        error = path + ":" + std::to_string(line_number) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++line_number;
        // Sheets with DOS line ends leave a carriage return here, which would otherwise stay in an
        // unterminated quoted name.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> w = words_of(line);
        if (w.empty())
            continue;
        std::string command = w[0];
        for (char& c : command)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (command == "FILE") {
            if (w.size() < 3)
                return fail("FILE needs a name and a type");
            CdFile file;
            file.path = find_in(dir, w[1]);
            if (file.path.empty())
                return fail("no file " + w[1]);
            file.binary = ::strcasecmp(w[2].c_str(), "BINARY") == 0;
            if (file.binary) {
                struct stat st;
                if (::stat(file.path.c_str(), &st) != 0)
                    return fail("no file " + w[1]);
                // Counted in units of 4 bytes, one stereo 16-bit frame, even if the file holds
                // data sectors. The layout multiplies by 4 again to get bytes.
                file.frames = st.st_size / 4;
            } else {
                SF_INFO info = {};
                SNDFILE* sf = sf_open(file.path.c_str(), SFM_READ, &info);
                if (!sf)
                    return fail("cannot decode " + w[1] + ": " + sf_strerror(nullptr));
                if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0) {
                    sf_close(sf);
                    return fail(w[1] + " is not mono or stereo sound");
                }
                // The limit is in the file's own frames, and it also bounds the decoding of a
                // stream that does not state its length.
                const int64_t most = kLongestDiscSeconds * int64_t{info.samplerate};
                const int64_t frames = sound_frames(sf, info, most);
                sf_close(sf);
                if (frames > most)
                    return fail(w[1] + " is longer than a disc holds");
                file.rate = info.samplerate;
                // Lengths are kept in 44100 Hz frames whatever the file's rate: 220500 frames at
                // 22050 Hz become 441000.
                file.frames = frames * kSampleRate / info.samplerate;
            }
            disc.files.push_back(file);
        } else if (command == "TRACK") {
            if (w.size() < 3 || disc.files.empty())
                return fail("TRACK needs a FILE, a number and a type");
            SheetTrack t;
            t.line = line_number;
            // Text without digits gives 0, which the range check below refuses.
            t.number = std::atoi(w[1].c_str());
            t.file = static_cast<int>(disc.files.size()) - 1;
            t.sector_bytes = sector_bytes_of(w[2]);
            t.audio = ::strcasecmp(w[2].c_str(), "AUDIO") == 0;
            // The track's flags sit in the upper four bits; 0x40 marks a data track, and a FLAGS
            // line may add more bits.
            t.control = t.audio ? 0x00 : 0x40;
            if (t.sector_bytes == 0)
                return fail("unknown track type " + w[2]);
            if (t.number < 1 || t.number > 99 || (!tracks.empty() && t.number != tracks.back().number + 1))
                return fail("track numbers must run 1, 2, 3 ... up to 99");
            tracks.push_back(t);
        } else if (command == "INDEX") {
            int32_t at;
            if (tracks.empty() || w.size() < 3 || !parse_msf(w[2], at))
                return fail("INDEX needs a TRACK, a number and mm:ss:ff");
            // Indexes above 1 are parsed for their form but not kept, as they do not move the
            // track's start.
            int n = std::atoi(w[1].c_str());
            if (n == 0)
                tracks.back().index0 = at;
            else if (n == 1)
                tracks.back().index1 = at;
        } else if (command == "PREGAP") {
            if (tracks.empty() || w.size() < 2 || !parse_msf(w[1], tracks.back().pregap))
                return fail("PREGAP needs a TRACK and mm:ss:ff");
        } else if (command == "FLAGS") {
            if (tracks.empty())
                return fail("FLAGS needs a TRACK");
            for (size_t i = 1; i < w.size(); ++i) {
                if (::strcasecmp(w[i].c_str(), "DCP") == 0)
                    tracks.back().control |= 0x20;
                else if (::strcasecmp(w[i].c_str(), "4CH") == 0)
                    tracks.back().control |= 0x80;
                else if (::strcasecmp(w[i].c_str(), "PRE") == 0)
                    tracks.back().control |= 0x10;
            }
        }
        // REM, CATALOG, TITLE, PERFORMER, ISRC, POSTGAP and the like do not change the layout.
    }
    if (tracks.empty())
        return fail("the sheet has no tracks");

    // Lay the files end to end; a PREGAP adds silent sectors that no file holds. In a BINARY
    // file sectors of different sizes follow one another, so each track's first byte is where
    // the track before it in the file ended.
    int32_t pos = 0;
    // Byte offset in the current file, used for BINARY files only.
    int64_t file_byte = 0;
    for (size_t i = 0; i < tracks.size(); ++i) {
        const SheetTrack& t = tracks[i];
        const CdFile& file = disc.files[t.file];
        line_number = t.line;
        if (t.index1 < 0)
            return fail("track " + std::to_string(t.number) + " has no INDEX 01");
        const bool first_in_file = i == 0 || tracks[i - 1].file != t.file;
        const bool last_in_file = i + 1 == tracks.size() || tracks[i + 1].file != t.file;
        // The first track of a file owns the file's start.
        const int32_t region = first_in_file ? 0 : (t.index0 >= 0 ? t.index0 : t.index1);
        if ((t.index0 >= 0 && t.index0 > t.index1) || t.index1 < region)
            return fail("track " + std::to_string(t.number) + " has its indexes out of order");
        if (first_in_file)
            file_byte = 0;

        // Take one BINARY file of audio where track 1 has INDEX 01 at 00:00:00 and track 2 has
        // INDEX 00 at 00:10:00 and INDEX 01 at 00:12:00. Track 1 fills sectors 0 to 749. Track 2
        // gets data_start 750, start 900 and a file offset of 750 * 2352 = 1764000 bytes, which is
        // frame 441000.
        CdTrack track;
        track.number = t.number;
        track.audio = t.audio;
        track.control = t.control;
        track.file = t.file;
        track.sector_bytes = t.sector_bytes;
        // The pregap is added before data_start, so no track covers those sectors and render finds
        // silence there.
        pos += t.pregap;
        track.data_start = pos;
        track.file_frame = file.binary ? file_byte / 4 : int64_t{region} * kFramesPerSector;
        track.start = pos + (t.index1 - region);
        int64_t length;
        if (last_in_file) {
            // The last track in a file takes what is left of it, rounded up to whole sectors:
            // 23524 bytes at 2352 a sector make 11. The missing end of that sector plays as
            // silence.
            const int64_t bytes_left = file.binary ? file.frames * 4 - file_byte
                                                   : (file.frames - int64_t{region} * kFramesPerSector) * 4;
            const int64_t per_sector = file.binary ? t.sector_bytes : kFramesPerSector * 4;
            length = (bytes_left + per_sector - 1) / per_sector;
        } else {
            const SheetTrack& next = tracks[i + 1];
            length = int64_t{next.index0 >= 0 ? next.index0 : next.index1} - region;
        }
        // A track must reach past its INDEX 01. This also catches a next track whose index lies
        // earlier, as the length is then zero or negative, and a file that ends too soon.
        if (length <= t.index1 - region || length > 100 * 4500)
            return fail("track " + std::to_string(t.number) + " lies outside its file");
        file_byte += length * t.sector_bytes;
        pos += static_cast<int32_t>(length);
        track.end = pos;
        disc.tracks.push_back(track);
    }
    // Pregaps are included, so the lead-out is the first sector after everything on the disc.
    disc.lead_out = pos;
    return true;
}

CdRom::CdRom()
{
    if (const char* letter = std::getenv("ZINDLE_CD_LETTER")) {
        // One letter, as DOS names drives; "E:" is taken as E.
        const bool drive = std::isalpha(static_cast<unsigned char>(letter[0])) &&
                           (letter[1] == '\0' || (letter[1] == ':' && letter[2] == '\0'));
        if (drive)
            letter_ = static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])));
        else
            setting_ignored("ZINDLE_CD_LETTER", letter, "not a drive letter", std::string(1, letter_));
    }

    // The handlers can be registered before a disc is in, because both return false while
    // installed_ is not set.
    int_service(0x2F, [this](PCRegs& r) { return install_check(r); });
    real_mode_service(0x2F, [this](PCRealModeCall& c) { return device_request(c); });
    audio_attach(this);

    std::string sheet;
    // A path in the variable wins, and "none" leaves the drive out. Unset or empty, it falls back
    // to the data directory, or to the current one if that is not set either.
    const char* chosen = std::getenv("ZINDLE_CDROM");
    if (chosen && *chosen) {
        if (std::strcmp(chosen, "none") != 0)
            sheet = chosen;
    } else {
        const char* data = std::getenv("ZINDLE_DATA");
        std::string dir = data && *data ? data : ".";
        if (DIR* d = ::opendir(dir.c_str())) {
            std::vector<std::string> sheets;
            while (dirent* e = ::readdir(d)) {
                size_t n = std::strlen(e->d_name);
                // Longer than 4, so a file named just ".cue" is not taken for a sheet.
                if (n > 4 && ::strcasecmp(e->d_name + n - 4, ".cue") == 0)
                    sheets.push_back(dir + "/" + e->d_name);
            }
            ::closedir(d);
            // readdir gives names in no fixed order; sorting makes the choice the same from run to
            // run.
            std::sort(sheets.begin(), sheets.end());
            if (!sheets.empty())
                sheet = sheets.front();
        }
    }
    if (!sheet.empty()) {
        std::string error;
        // A sheet that fails is only reported, and the machine goes on without a CD drive.
        if (!insert(sheet, &error))
            std::fprintf(stderr, "CD-ROM: %s\n", error.c_str());
    }
}

CdRom::~CdRom()
{
    // Done before the mutex is taken: render locks the same mutex, so a detach that waited for a
    // running render could not finish while this thread held it.
    audio_detach(this);
    std::lock_guard lock(mutex_);
    close_stream();
    if (installed_)
        set_cd_drive(0, nullptr);
}

bool CdRom::insert(const std::string& cue_path, std::string* error)
{
    std::lock_guard lock(mutex_);
    // The old disc is dropped before the new sheet is read, so a failed insert leaves the drive
    // empty rather than with the previous disc. An empty path is the way to eject.
    close_stream();
    stream_active_ = false;
    playing_ = false;
    installed_ = false;
    disc_ = {};
    if (cue_path.empty()) {
        set_cd_drive(0, nullptr);
        return true;
    }
    std::string why;
    // Parsed into a local, so disc_ never holds a half-read sheet.
    CdDisc disc;
    if (!read_cue_sheet(cue_path, disc, why)) {
        if (error)
            *error = why;
        set_cd_drive(0, nullptr);
        return false;
    }
    disc_ = std::move(disc);
    installed_ = true;
    set_cd_drive(letter_, directory_of(cue_path).c_str());
    return true;
}

bool CdRom::install_check(PCRegs& regs)
{
    if ((regs.eax & 0xFFFF) != 0x1500 || !installed_)
        return false;
    // Reports one drive in BX and its number in CX, with A as 0, so E gives 4. The upper halves of
    // both registers are kept.
    regs.ebx = (regs.ebx & 0xFFFF0000u) | 1;
    regs.ecx = (regs.ecx & 0xFFFF0000u) | static_cast<uint32_t>(letter_ - 'A');
    return true;
}

bool CdRom::device_request(PCRealModeCall& call)
{
    if ((call.eax & 0xFFFF) != 0x1510 || !installed_)
        return false;
    // Real-mode address: the segment times 16 plus the offset, so 1234h:0010h is 12350h.
    const uint32_t at = (uint32_t{call.es} << 4) + (call.ebx & 0xFFFF);
    // A request that would run past the end of memory counts as handled, but no status can be
    // written for it.
    if (at + 26 > PC_MEMORY_SIZE)
        return true;
    uint8_t* header = pc_mem(at, 26);
    CdRequest record;
    // The first byte is the length the program claims. It is held between the 13 bytes of the
    // fixed part and the 26 mapped here, whatever it says.
    const int header_length = std::clamp<int>(header[0], 13, 26);
    record.header.assign(header, header + header_length);

    uint8_t* control = nullptr;
    int control_length = 0;
    // Only the two IOCTL commands carry a control block: its offset and segment are at bytes 14 to
    // 17 and its length at 18. A block that is empty, over 64 bytes or outside memory leaves
    // control null, and serve then answers with a general error.
    if (header[2] == 3 || header[2] == 12) {
        const uint32_t block = (uint32_t{static_cast<uint16_t>(header[16] | header[17] << 8)} << 4) +
                               static_cast<uint16_t>(header[14] | header[15] << 8);
        control_length = header[18] | header[19] << 8;
        if (control_length > 0 && control_length <= 64 && block + control_length <= PC_MEMORY_SIZE) {
            control = pc_mem(block, control_length);
            record.control.assign(control, control + control_length);
        } else {
            control_length = 0;
        }
    }
    // A long headless run keeps only the latest requests.
    if (requests_.size() >= kKeptRequests)
        requests_.erase(requests_.begin(), requests_.begin() + kKeptRequests / 2);
    // Logged before serving, so the copy shows what the program sent and not the answer written
    // over it.
    requests_.push_back(std::move(record));

    uint16_t status;
    // A forced status comes before the unit check and uses up one count; the request itself is not
    // carried out.
    if (forced_count_ > 0) {
        --forced_count_;
        status = forced_status_;
    } else if ((call.ecx & 0xFFFF) != static_cast<uint32_t>(letter_ - 'A')) {
        status = kErrorUnknownUnit;
    } else {
        status = serve(header, control, control_length);
    }
    // The status word goes into bytes 3 and 4 of the request, low byte first.
    header[3] = static_cast<uint8_t>(status);
    header[4] = static_cast<uint8_t>(status >> 8);
    return true;
}

uint16_t CdRom::serve(uint8_t* header, uint8_t* control, int length)
{
    // Brings the head up to date before any command looks at it. The track list cannot be empty
    // here, since device_request turns calls away without a disc and read_cue_sheet refuses a
    // sheet without tracks.
    update();
    const CdDisc& d = disc_;
    switch (header[2]) {
    case 3:   // IOCTL input
        if (!control)
            return kErrorGeneral;
        switch (control[0]) {
        case 1:   // head location
            if (length < 6)
                return kErrorGeneral;
            // Byte 1 of the block picks the form of the address: 1 for minute, second and frame,
            // otherwise a plain sector number.
            put32(control + 2, control[1] == 1 ? red_book(head_) : static_cast<uint32_t>(head_));
            return kDone;
        case 10:   // audio disk info
            if (length < 7)
                return kErrorGeneral;
            control[1] = static_cast<uint8_t>(d.tracks.front().number);
            control[2] = static_cast<uint8_t>(d.tracks.back().number);
            put32(control + 3, red_book(d.lead_out));
            return kDone;
        case 11: {   // audio track info
            if (length < 7)
                return kErrorGeneral;
            for (const CdTrack& t : d.tracks) {
                if (t.number == control[1]) {
                    put32(control + 2, red_book(t.start));
                    // The track's flags keep the upper four bits, and the lower four are set to 1.
                    control[6] = static_cast<uint8_t>(t.control | 0x01);
                    return kDone;
                }
            }
            return kErrorSectorNotFound;
        }
        default:
            return kErrorUnknownCommand;
        }
    case 12:   // IOCTL output
        if (!control)
            return kErrorGeneral;
        switch (control[0]) {
        case 3:   // audio channel control: the level of output channels 0 and 1
            if (length < 9)
                return kErrorGeneral;
            {
                std::lock_guard lock(mutex_);
                // One level serves both sides, the rounded mean of the two channels: 255 and 0
                // give 128. The lock is needed because render reads it.
                volume_ = static_cast<uint8_t>((control[2] + control[4] + 1) / 2);
            }
            return kDone;
        // Accepted as done, but nothing changes.
        case 0:
        case 1:
        case 5:
            return kDone;
        default:
            return kErrorUnknownCommand;
        }
    case 131: {   // seek
        int32_t to = static_cast<int32_t>(get32(header + 20));
        if (header[13] == 1)
            to = from_red_book(static_cast<uint32_t>(to));
        // Must come before the head is set: stop first moves the head to where playback has got
        // to, which would overwrite the new position.
        stop();
        head_ = std::clamp(to, 0, d.lead_out);
        return kDone;
    }
    case 132: {   // play audio
        int32_t from = static_cast<int32_t>(get32(header + 14));
        if (header[13] == 1)
            from = from_red_book(static_cast<uint32_t>(from));
        // Read as signed, so counts of 80000000h and up are negative and refused.
        const int32_t count = static_cast<int32_t>(get32(header + 18));
        if (from < 0 || from >= d.lead_out || count < 0)
            return kErrorSectorNotFound;
        // A count that runs past the lead-out is cut: from 900 for 500 sectors with the lead-out
        // at 1000 plays 100. This also keeps start + count from overflowing in play.
        play(from, std::min(count, d.lead_out - from));
        return kDone;
    }
    case 133:   // stop audio
        stop();
        return kDone;
    default:
        return kErrorUnknownCommand;
    }
}

void CdRom::play(int32_t start, int32_t count)
{
    std::lock_guard lock(mutex_);
    // A count of 0 just moves the head and leaves both the drive and the sound idle.
    playing_ = count > 0;
    play_start_ = start;
    play_end_ = start + count;
    play_started_ns_ = now_ns();
    head_ = start;
    close_stream();
    // The sound cursor starts at the same sector as the head but counts frames, 588 to a sector,
    // and from here on moves only in render.
    stream_frame_ = int64_t{start} * kFramesPerSector;
    stream_end_frame_ = int64_t{play_end_} * kFramesPerSector;
    stream_active_ = playing_;
}

void CdRom::stop()
{
    // Freezes the head where playback has got to. It is called before the lock because update
    // takes the mutex itself.
    update();
    std::lock_guard lock(mutex_);
    playing_ = false;
    stream_active_ = false;
}

// Brings the head along by machine time: 75 sectors a second while playing.
void CdRom::update()
{
    std::lock_guard lock(mutex_);
    if (!playing_)
        return;
    const uint64_t elapsed = now_ns() - play_started_ns_;
    // A sector lasts 13333333 ns in whole numbers, so play from sector 1000 stands at 1150 after
    // two seconds.
    const int64_t sector = play_start_ + static_cast<int64_t>(elapsed / (1'000'000'000 / 75));
    if (sector >= play_end_) {
        // At the end the head rests on the sector after the last one played. The sound stops too,
        // even if render has not consumed all of it.
        head_ = play_end_;
        playing_ = false;
        stream_active_ = false;
    } else {
        head_ = static_cast<int32_t>(sector);
    }
}

bool CdRom::playing()
{
    update();
    std::lock_guard lock(mutex_);
    return playing_;
}

int32_t CdRom::position()
{
    update();
    std::lock_guard lock(mutex_);
    return head_;
}

void CdRom::close_stream()
{
    if (stream_handle_) {
        // The handle is untyped, so stream_binary_ must still describe the open file here; render
        // changes it only after closing the old one.
        if (stream_binary_)
            std::fclose(static_cast<FILE*>(stream_handle_));
        else
            sf_close(static_cast<SNDFILE*>(stream_handle_));
    }
    stream_handle_ = nullptr;
    // With -1 no track's file matches, so the next audio run in render opens its file afresh.
    stream_file_ = -1;
}

void CdRom::render(int16_t* out, int frames, int rate)
{
    std::lock_guard lock(mutex_);
    if (!stream_active_ || rate <= 0)
        return;
    // The disc frames this call covers, read as 44100 Hz stereo and stretched to `rate`.
    const int64_t wanted = (int64_t{frames} * kSampleRate + rate - 1) / rate;
    // Zeroed, so whatever the loop cannot fill stays silent. The size is rounded up: 1000 output
    // frames at 48000 Hz need 918.75 disc frames and get 919.
    std::vector<int16_t> source(static_cast<size_t>(wanted) * 2, 0);
    int64_t frame = stream_frame_;
    int64_t filled = 0;
    while (filled < wanted && frame < stream_end_frame_) {
        const int32_t sector = static_cast<int32_t>(frame / kFramesPerSector);
        const CdTrack* track = nullptr;
        for (const CdTrack& t : disc_.tracks)
            if (sector >= t.data_start && sector < t.end)
                track = &t;
        // Pregaps outside every file and data tracks are silent.
        int64_t run = std::min(wanted - filled, stream_end_frame_ - frame);
        // Silence still counts as filled and moves the position, so that it takes up its time.
        if (!track || !track->audio) {
            filled += run;
            frame += run;
            continue;
        }
        // A run ends with its track, and the next pass looks up the track that follows, perhaps in
        // another file.
        run = std::min(run, int64_t{track->end} * kFramesPerSector - frame);
        const CdFile& file = disc_.files[track->file];
        // Position in the file in 44100 Hz frames. For a track with data_start 750 and file_frame
        // 441000, the first frame of sector 900 lies at 441000 + 150 * 588 = 529200.
        const int64_t in_file = track->file_frame + (frame - int64_t{track->data_start} * kFramesPerSector);
        // The file stays open between calls and is changed only when the sound moves into a track
        // of another file.
        if (stream_file_ != track->file) {
            close_stream();
            stream_binary_ = file.binary;
            if (file.binary) {
                stream_handle_ = std::fopen(file.path.c_str(), "rb");
            } else {
                SF_INFO info = {};
                stream_handle_ = sf_open(file.path.c_str(), SFM_READ, &info);
            }
            // Set even if the open failed, so that a missing file plays as silence instead of
            // being tried again on every call.
            stream_file_ = track->file;
        }
        int16_t* dst = source.data() + filled * 2;
        if (stream_handle_) {
            if (file.binary) {
                FILE* f = static_cast<FILE*>(stream_handle_);
                std::fseek(f, static_cast<long>(in_file * 4), SEEK_SET);
                std::vector<uint8_t> bytes(static_cast<size_t>(run) * 4);
                size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
                // Samples are put together from bytes, low byte first, whatever the host's order.
                // After a short read the rest stays zero.
                for (size_t i = 0; i + 1 < got; i += 2)
                    dst[i / 2] = static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8);
            } else {
                SNDFILE* sf = static_cast<SNDFILE*>(stream_handle_);
                SF_INFO info = {};
                sf_command(sf, SFC_GET_CURRENT_SF_INFO, &info, sizeof info);
                const int channels = std::max(1, info.channels);
                const int64_t file_rate = file.rate;
                // Both place and length are scaled to the file's own rate, with two spare frames
                // for rounding. At 22050 Hz a run of 919 frames reads 461.
                const int64_t src_first = in_file * file_rate / kSampleRate;
                const int64_t src_count = run * file_rate / kSampleRate + 2;
                std::vector<int16_t> raw(static_cast<size_t>(src_count * channels), 0);
                if (sf_seek(sf, src_first, SEEK_SET) >= 0) {
                    sf_count_t got = sf_readf_short(sf, raw.data(), src_count);
                    for (int64_t i = 0; i < run; ++i) {
                        // Takes the nearest earlier source frame without interpolation, so at
                        // 22050 Hz each one is used about twice.
                        const int64_t s = i * file_rate / kSampleRate;
                        if (s >= got)
                            break;
                        dst[i * 2] = raw[s * channels];
                        // Mono sound goes to both sides.
                        dst[i * 2 + 1] = raw[s * channels + (channels > 1 ? 1 : 0)];
                    }
                }
            }
        }
        filled += run;
        frame += run;
    }
    // Stretch to the output rate and mix at the drive's volume.
    for (int i = 0; i < frames; ++i) {
        const int64_t s = int64_t{i} * kSampleRate / rate;
        if (s >= filled)
            break;
        for (int c = 0; c < 2; ++c) {
            // Adds to what is already in the buffer, so other sound is kept. Level 255 is full
            // volume, and 128 turns a sample of 1000 into 501. The sum is clamped, as wrapping
            // round would be heard as a loud click.
            const int v = out[i * 2 + c] + source[s * 2 + c] * volume_ / 255;
            out[i * 2 + c] = static_cast<int16_t>(std::clamp(v, -32768, 32767));
        }
    }
    // Moves by the time asked for and not by what was read, so silent and unreadable stretches
    // keep their length. Reaching the end stops only the sound; playing_ is cleared by update from
    // machine time.
    stream_frame_ += int64_t{frames} * kSampleRate / rate;
    if (stream_frame_ >= stream_end_frame_)
        stream_active_ = false;
}

CdRom& cdrom()
{
    return board().cdrom;
}

}  // namespace pc
