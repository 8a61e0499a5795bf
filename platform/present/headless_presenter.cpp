/*
 * Runs the machine without a window, on a virtual clock that moves only when charge() or
 * idle_until() advances it. Script text becomes a time-ordered list of events, taken whole from a
 * file or option, or line by line from a named pipe. poll() applies the events that are due and,
 * once per frame period, logs the picture if its hash has changed. idle_until() limits its jumps
 * to the next script event, so input arrives at its scripted time however the program waits. The
 * hash and the PNG writer work on any VideoFrame and need no presenter.
 */
#include "platform/present/headless_presenter.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/board.h"
#include "platform/present/frame_view.h"
#include "platform/present/scan_codes.h"
#include "platform/present/sound_recording.h"

namespace pc {

namespace {

// std::tolower() is undefined for negative values, which a plain char above 7Fh can be, hence the
// cast.
std::string lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Base 0 takes decimal, 0x hexadecimal and, after a leading 0, octal: "010" is 8. Trailing text or
// a value out of range fails and leaves `out` unchanged.
bool parse_number(const std::string& word, long long low, long long high, long long& out)
{
    if (word.empty())
        return false;
    // strtoll() sets errno on overflow but never clears it, so an old error would otherwise reject
    // a good number.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(word.c_str(), &end, 0);
    if (errno || *end || v < low || v > high)
        return false;
    out = v;
    return true;
}

// The name becomes part of a path in the capture directory, so slashes and dots are refused.
bool safe_name(const std::string& name)
{
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

// A script's key (E0xxh for a grey key) as the keyboard sends it.
ScanCode as_scan_code(uint16_t key)
{
    return {static_cast<uint8_t>(key), (key >> 8) != 0};
}

// A script read a line at a time: the time of the event before and the line's number carry over.
class ScriptParser {
public:
    // Adds the line's event, if it has one; false with "line N: what" in `error` on a bad line.
    bool line(std::string text, std::vector<ScriptEvent>& events, std::string& error);

private:
    // Equal times are allowed; such events are applied in script order.
    uint64_t last_ms_ = 0;
    // Blank and comment lines count too, so error messages give the line's place in the text.
    int number_ = 0;
};

// Owns the pipe, the log and the recording. Events before next_ in script_ have been applied;
// those from next_ on are still to come, and script_ grows only while a pipe is open.
class HeadlessPresenter : public Presenter {
public:
    // `pipe`, when open, is read for the script's events as they come (the script's path names it
    // in errors).
    HeadlessPresenter(std::vector<ScriptEvent> script, const HeadlessOptions& options, std::FILE* pipe = nullptr)
        : script_(std::move(script)), pipe_(pipe), pipe_path_(options.input_script), capture_dir_(options.capture_dir),
          png_frames_(options.png_frames)
    {
        // Without a capture directory there is no log, and snap events do nothing. The result of
        // creating the directory is not looked at, because opening the log inside it shows whether
        // it is usable.
        if (!capture_dir_.empty()) {
            std::error_code ec;
            std::filesystem::create_directories(capture_dir_, ec);
            std::string path = capture_dir_ + "/frames.log";
            log_ = std::fopen(path.c_str(), "w");
            if (!log_)
                machine_fatal("cannot write the capture log %s", path.c_str());
        }
        if (!options.sound_capture.empty()) {
            const char* path = options.sound_capture.c_str();
            std::string error;
            sound_ = SoundRecording::open(options.sound_capture, now_, error);
            if (!sound_)
                setting_ignored("ZINDLE_SOUND_CAPTURE", path, "cannot write it (" + error + ")", "no capture");
        }
    }
    // May run after shutdown(): finish_sound() has then dropped the recording, and its second call
    // does nothing.
    ~HeadlessPresenter() override
    {
        finish_sound();
        close_log();
        if (pipe_)
            std::fclose(pipe_);
    }

    bool is_headless() const override { return true; }
    uint64_t now_ns() override { return now_; }
    void charge(uint64_t ns) override { now_ += ns; }

    void poll() override
    {
        if (sound_)
            sound_->until(now_);
        // read_ahead() runs before each test, because applying an event may have used up the last
        // one known. Times are milliseconds in the script and nanoseconds on the clock.
        for (read_ahead(); next_ < script_.size() && script_[next_].ms * 1'000'000 <= now_; read_ahead())
            apply(script_[next_++]);
        if (log_ && now_ >= next_frame_) {
            // Rounds up to the next frame boundary after now. A jump across several frames
            // therefore gives one capture: at 2.5 frame periods, the next is due at 3.
            next_frame_ = (now_ / kFrameNs + 1) * kFrameNs;
            capture_frame();
        }
    }

    // Time jumps straight to the earlier of the deadline and the next script event. At 5 ms, with
    // a deadline of 20 ms and an event at 12 ms, the clock goes to 12 ms. The event itself is
    // applied by the next poll().
    void idle_until(uint64_t deadline) override
    {
        uint64_t target = deadline;
        read_ahead();
        if (next_ < script_.size())
            target = std::min(target, script_[next_].ms * 1'000'000);
        // With neither a deadline nor an event, the clock advances by 1 ms.
        if (target == kNever)
            target = now_ + 1'000'000;   // nothing will ever happen by itself: let time pass anyway
        // Spins must make progress even when what they wait for is already due.
        now_ = std::max(target, now_ + 1000);
    }

    // The log is flushed but stays open, so a later poll() can still write to it; the destructor
    // closes it.
    void shutdown() override
    {
        finish_sound();
        if (log_)
            std::fflush(log_);
    }

    bool records_sound() const override { return sound_ != nullptr; }

private:
    // A script from a pipe is read as its writer goes on: the next event is waited for when the
    // run needs it (whether it is due, how far time may jump), so the run is the one the whole
    // script would give.
    void read_ahead()
    {
        // Reads only when every known event has been applied. Blank and comment lines add no
        // event, so the loop goes on until one arrives or the pipe ends.
        while (pipe_ && next_ == script_.size()) {
            char* line = nullptr;
            size_t size = 0;
            const ssize_t n = ::getline(&line, &size, pipe_);
            std::string text = n >= 0 ? std::string(line, static_cast<size_t>(n)) : std::string();
            // getline() may allocate its buffer even when it fails, so it is freed on both paths,
            // after the text has been copied.
            std::free(line);
            if (n < 0) {
                std::fclose(pipe_);
                // From here on the run behaves like one whose whole script was known, and the
                // destructor will not close the pipe again.
                pipe_ = nullptr;
                return;
            }
            std::string error;
            if (!pipe_parser_.line(std::move(text), script_, error))
                machine_fatal("ZINDLE_INPUT=\"%s\": %s", pipe_path_.c_str(), error.c_str());
        }
    }

    void finish_sound()
    {
        if (sound_ && !sound_->finish(now_))
            std::fprintf(stderr, "virtual PC: ZINDLE_SOUND_CAPTURE=\"%s\": cannot write it\n", sound_->path().c_str());
        // Called by both shutdown() and the destructor; dropping the recording makes the second
        // call harmless.
        sound_.reset();
    }

    void close_log()
    {
        if (log_)
            std::fclose(log_);
        log_ = nullptr;
    }

    void apply(const ScriptEvent& e)
    {
        switch (e.kind) {
        case ScriptEvent::Press:
        case ScriptEvent::Release: {
            // Room for two bytes, since a grey key sends an E0h prefix before its code.
            uint8_t bytes[2];
            const int n = set1_bytes(as_scan_code(e.key), e.kind == ScriptEvent::Release, bytes);
            for (int i = 0; i < n; ++i)
                keyboard_push(bytes[i]);
            break;
        }
        case ScriptEvent::Stick:
            gameport_set(true, e.x, e.y, e.buttons);
            break;
        case ScriptEvent::StickOff:
            gameport_set(false, 0, 0, 0);
            break;
        case ScriptEvent::Snap:
            // A snap is written whether or not the picture has changed, and it takes no frame
            // number.
            if (!capture_dir_.empty()) {
                VideoFrame f = video_frame();
                if (f.pixels)
                    write_png(capture_dir_ + "/" + e.name + ".png", f);
            }
            break;
        case ScriptEvent::Quit:
            // Flushed first, because the program's quit handler ends with exit() and control may
            // not return here.
            if (log_)
                std::fflush(log_);
            request_quit();
            break;
        }
    }

    // Numbers count logged pictures, not frame periods, so a still screen adds neither lines nor
    // numbers.
    void capture_frame()
    {
        VideoFrame f = video_frame();
        if (!f.pixels)
            return;
        uint64_t hash = frame_hash(f);
        if (hash == last_hash_)
            return;
        last_hash_ = hash;
        uint64_t number = frames_++;
        // The time is in milliseconds with microseconds as the fraction: 12,345,678 ns is written
        // as 12.345.
        std::fprintf(log_, "%llu %llu.%03llu %03Xh %016llx\n", static_cast<unsigned long long>(number),
                     static_cast<unsigned long long>(now_ / 1'000'000),
                     static_cast<unsigned long long>(now_ / 1000 % 1000), static_cast<unsigned>(f.mode),
                     static_cast<unsigned long long>(hash));
        // The numbers asked for are those in the first column of the log, starting at 0.
        if (std::find(png_frames_.begin(), png_frames_.end(), number) != png_frames_.end())
            write_png(capture_dir_ + "/frame-" + std::to_string(number) + ".png", f);
    }

    std::vector<ScriptEvent> script_;
    size_t next_ = 0;
    std::FILE* pipe_ = nullptr;
    std::string pipe_path_;
    // Kept for the life of the pipe, so time order and line numbers carry from one line to the
    // next.
    ScriptParser pipe_parser_;
    uint64_t now_ = 0;
    std::string capture_dir_;
    std::vector<uint64_t> png_frames_;
    std::FILE* log_ = nullptr;
    // Zero makes the first poll() capture at once.
    uint64_t next_frame_ = 0;
    uint64_t last_hash_ = 0;
    uint64_t frames_ = 0;
    std::unique_ptr<SoundRecording> sound_;
};

}  // namespace

// Names are tried before numbers, and 0 means the key is unknown. A number is a plain code or one
// with E0h as its high byte: "0xE04B" is accepted, while "0x1C4B" and "0xCB" are not.
uint16_t key_scan_code(const std::string& key)
{
    if (const ScanCode named = set1_scan_code_named(key); named.code)
        return static_cast<uint16_t>(named.extended ? 0xE000 | named.code : named.code);
    std::string k = lower(key);
    if (k.rfind("0x", 0) == 0) {
        long long code = 0;
        if (parse_number(k, 1, 0xFFFF, code)) {
            bool grey = (code >> 8) == 0xE0;
            if ((code >> 8) && !grey)
                return 0;
            if ((code & 0x7F) == 0 || (code & 0x80))
                return 0;   // a make code, without the break bit
            return static_cast<uint16_t>(code);
        }
    }
    return 0;
}

// Stops at the first bad line; events from the lines before it stay in `events`.
bool parse_input_script(const std::string& text, std::vector<ScriptEvent>& events, std::string& error)
{
    std::istringstream in(text);
    ScriptParser parser;
    for (std::string line; std::getline(in, line);)
        if (!parser.line(std::move(line), events, error))
            return false;
    return true;
}

namespace {

bool ScriptParser::line(std::string line, std::vector<ScriptEvent>& events, std::string& error)
{
    ++number_;
    // A '#' starts a comment anywhere in the line, even inside a word.
    if (size_t hash = line.find('#'); hash != std::string::npos)
        line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;)
        w.push_back(word);
    if (w.empty())
        return true;
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(number_) + ": " + what;
        return false;
    };
    long long ms = 0;
    // The limit keeps the later conversion to nanoseconds within 64 bits: 10^12 ms is 10^18 ns.
    if (!parse_number(w[0], 0, 1'000'000'000'000LL, ms))
        return fail("a time in milliseconds must come first");
    if (static_cast<uint64_t>(ms) < last_ms_)
        return fail("time goes backwards");
    last_ms_ = static_cast<uint64_t>(ms);
    if (w.size() < 2)
        return fail("an event must follow the time");
    ScriptEvent e;
    e.ms = last_ms_;
    std::string verb = lower(w[1]);
    if (verb == "press" || verb == "release") {
        if (w.size() != 3)
            return fail(verb + " takes one key");
        e.kind = verb == "press" ? ScriptEvent::Press : ScriptEvent::Release;
        e.key = key_scan_code(w[2]);
        if (!e.key)
            return fail("unknown key \"" + w[2] + "\"");
    } else if (verb == "stick") {
        if (w.size() == 3 && lower(w[2]) == "off") {
            e.kind = ScriptEvent::StickOff;
        } else {
            long long x = 0, y = 0, b = 0;
            // The buttons may be left out and then count as none pressed.
            if (w.size() < 4 || w.size() > 5 || !parse_number(w[2], -32768, 32767, x) ||
                !parse_number(w[3], -32768, 32767, y) || (w.size() == 5 && !parse_number(w[4], 0, 3, b)))
                return fail("stick takes x and y (-32768..32767) and buttons (0..3), or off");
            e.kind = ScriptEvent::Stick;
            e.x = static_cast<int>(x);
            e.y = static_cast<int>(y);
            e.buttons = static_cast<unsigned>(b);
        }
    } else if (verb == "snap") {
        if (w.size() != 3 || !safe_name(w[2]))
            return fail("snap takes a name of letters, digits, '_' and '-'");
        e.kind = ScriptEvent::Snap;
        e.name = w[2];
    } else if (verb == "quit") {
        if (w.size() != 2)
            return fail("quit takes nothing");
        e.kind = ScriptEvent::Quit;
    } else {
        return fail("unknown event \"" + w[1] + "\"");
    }
    // Reached only when the whole line is valid, so a bad line never leaves a half-filled event
    // behind.
    events.push_back(std::move(e));
    return true;
}

}  // namespace

// An unset variable leaves the option's default in place.
HeadlessOptions headless_options_from_environment()
{
    HeadlessOptions o;
    if (const char* v = std::getenv("ZINDLE_INPUT"))
        o.input_script = v;
    if (const char* v = std::getenv("ZINDLE_CAPTURE"))
        o.capture_dir = v;
    if (const char* v = std::getenv("ZINDLE_SOUND_CAPTURE"))
        o.sound_capture = v;
    if (const char* v = std::getenv("ZINDLE_CAPTURE_PNG")) {
        std::stringstream list(v);
        for (std::string item; std::getline(list, item, ',');) {
            long long n = 0;
            // An empty item is not a number, so "3,5" names two frames but "3,,5" ends the run.
            if (!parse_number(item, 0, 1'000'000'000LL, n))
                machine_fatal("ZINDLE_CAPTURE_PNG: \"%s\" is not a frame number", item.c_str());
            o.png_frames.push_back(static_cast<uint64_t>(n));
        }
    }
    return o;
}

// A script path takes precedence over input_text, which is parsed only when no path is given. Any
// script that cannot be read or parsed is fatal, so a run does not start with part of its input.
std::unique_ptr<Presenter> make_headless_presenter(const HeadlessOptions& options)
{
    std::string text = options.input_text;
    if (!options.input_script.empty()) {
        const char* path = options.input_script.c_str();
        std::error_code error;
        // A named pipe: a program writing the script as it plays drives the run as it goes.
        if (std::filesystem::is_fifo(options.input_script, error)) {
            // Opening a named pipe for reading waits until a writer opens the other end.
            std::FILE* pipe = std::fopen(path, "r");
            if (!pipe)
                machine_fatal("ZINDLE_INPUT=\"%s\": cannot read it (%s)", path, std::strerror(errno));
            return std::make_unique<HeadlessPresenter>(std::vector<ScriptEvent>{}, options, pipe);
        }
        if (!std::filesystem::is_regular_file(options.input_script, error))
            machine_fatal("ZINDLE_INPUT=\"%s\": not an input script file (%s)", path,
                          error ? error.message().c_str() : "a directory or device");
        std::ifstream file(options.input_script);
        if (!file)
            machine_fatal("ZINDLE_INPUT=\"%s\": cannot read it (%s)", path, std::strerror(errno));
        std::stringstream all;
        all << file.rdbuf();
        text = all.str();
    }
    std::vector<ScriptEvent> events;
    std::string error;
    if (!parse_input_script(text, events, error))
        machine_fatal("ZINDLE_INPUT=\"%s\": %s", options.input_script.c_str(), error.c_str());
    return std::make_unique<HeadlessPresenter>(std::move(events), options);
}

namespace {

// Four lanes of eight-byte words, so the multiplies of neighbouring words overlap: the capture
// hashes a picture of some 64,000 bytes seventy times a second of play, and a hash of a byte at a
// time was a sixth of a checked replay's time.
class PictureHash {
public:
    // Fills up a part-filled block first, then mixes whole blocks straight from the caller's
    // memory and gathers the rest. With 5 bytes held, adding 70 uses 27 to complete a block, mixes
    // 32 directly and keeps 11.
    void add(const uint8_t* p, size_t n)
    {
        for (; n > 0 && held_ > 0; --n)
            push(*p++);
        for (; n >= 32; p += 32, n -= 32) {
            // mix() does not count bytes, while push() counts its own.
            length_ += 32;
            mix(p);
        }
        for (; n > 0; --n)
            push(*p++);
    }

    // Pads the last block with zeros and mixes it in, so no add() may follow. The length, counted
    // without the padding, tells data that ends in zeros from data that was padded.
    uint64_t value()
    {
        if (held_ > 0) {
            std::memset(block_ + held_, 0, static_cast<size_t>(32 - held_));
            mix(block_);
            held_ = 0;
        }
        uint64_t h = length_ * kPrime5;
        // The lanes are rotated by 31, 24, 17 and 10, so swapping the contents of two lanes
        // changes the result.
        int turn = 31;
        for (const uint64_t lane : {a_, b_, c_, d_}) {
            h ^= rotl(lane * kPrime2, turn) * kPrime1;
            h = rotl(h, 27) * kPrime1 + kPrime4;
            turn -= 7;
        }
        h ^= h >> 33;
        h *= kPrime2;
        h ^= h >> 29;
        h *= kPrime3;
        return h ^ (h >> 32);
    }

private:
    static constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull, kPrime2 = 0xC2B2AE3D27D4EB4Full,
                              kPrime3 = 0x165667B19E3779F9ull, kPrime4 = 0x85EBCA77C2B2AE63ull,
                              kPrime5 = 0x27D4EB2F165667C5ull;

    static uint64_t rotl(uint64_t x, int r) { return x << r | x >> (64 - r); }

    void mix(const uint8_t* block)
    {
        a_ = rotl(a_ + word(block) * kPrime2, 31) * kPrime1;
        b_ = rotl(b_ + word(block + 8) * kPrime2, 31) * kPrime1;
        c_ = rotl(c_ + word(block + 16) * kPrime2, 31) * kPrime1;
        d_ = rotl(d_ + word(block + 24) * kPrime2, 31) * kPrime1;
    }
    // Copied because the address may not be aligned for eight bytes. The word is in the host's
    // byte order, so hashes compare only between hosts that share it.
    static uint64_t word(const uint8_t* p)
    {
        uint64_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    }

    // Bytes that do not fill a block gather until they do, so where the parts of a picture meet
    // does not change its hash.
    void push(uint8_t b)
    {
        // held_ is below 32 on entry, since a full block is mixed and emptied at once.
        block_[held_++] = b;
        ++length_;
        if (held_ == 32) {
            mix(block_);
            held_ = 0;
        }
    }

    uint64_t a_ = kPrime1 + kPrime2, b_ = kPrime2, c_ = 0, d_ = 0 - kPrime1;
    uint8_t block_[32] = {};
    int held_ = 0;
    uint64_t length_ = 0;
};

}  // namespace

uint64_t frame_hash(const VideoFrame& f)
{
    // The pixels first, while their words lie where the allocation aligned them.
    PictureHash h;
    if (f.pixels)
        h.add(f.pixels, static_cast<size_t>(f.width) * static_cast<size_t>(f.height));
    // The palette is part of the picture: a fade changes the hash though no pixel does. 768 is 256
    // entries of three levels.
    if (f.dac)
        h.add(f.dac, 768);
    // Sizes are stored in units of 16 to fit a byte each: 320x200 gives 20 and 12.
    uint8_t head[5] = {static_cast<uint8_t>(f.mode), static_cast<uint8_t>(f.mode >> 8), f.border,
                       static_cast<uint8_t>(f.width >> 4), static_cast<uint8_t>(f.height >> 4)};
    h.add(head, sizeof head);
    return h.value();
}

bool write_png(const std::string& path, const VideoFrame& f)
{
    if (!f.pixels || !f.dac || f.width <= 0 || f.height <= 0)
        return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Created before setjmp(), so an error jump cannot skip its construction or its destructor.
    std::vector<uint8_t> row(static_cast<size_t>(f.width) * 3);
    // Volatile, so its value is dependable after a jump back to setjmp().
    volatile bool ok = false;
    // libpng reports an error by jumping back here with a non-zero result, which skips the block
    // and goes on to the cleanup with `ok` still false.
    if (png && info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(f.width), static_cast<png_uint_32>(f.height), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        // The colours the window shows.
        uint32_t palette[256];
        dac_to_argb(f.dac, palette);
        for (int y = 0; y < f.height; ++y) {
            const uint8_t* src = f.pixels + static_cast<size_t>(y) * static_cast<size_t>(f.width);
            // Shifts of 16, 8 and 0 take red, green and blue out of 0xFFRRGGBB, in the order PNG
            // stores them.
            for (int x = 0; x < f.width; ++x)
                for (int c = 0; c < 3; ++c)
                    row[static_cast<size_t>(x) * 3 + c] = static_cast<uint8_t>(palette[src[x]] >> (16 - 8 * c));
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    // Success and failure both come through here, so either structure may be missing.
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    std::fclose(file);
    return ok;
}

}  // namespace pc
