// The machine shown through SDL2. Everything here runs on the main thread, from the machine's
// delivery points (poll) and idle calls, except the audio callback.
#include "platform/present/sdl_presenter.h"

#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/present/frame_view.h"
#include "platform/present/scan_codes.h"
#include "platform/present/wall_pace.h"

namespace pc {
namespace {

constexpr uint64_t kMillisecond = 1'000'000;
// How often events are taken while the program runs without idling (poll() comes at every port
// access, far too often to ask the window system each time).
constexpr uint64_t kServiceInterval = kMillisecond;
// The longest an idle call sleeps, so a busy-wait on a device still sees it soon.
constexpr uint64_t kMaxIdleSleep = kMillisecond;
constexpr int kAudioFrames = 512;
// The most sound the silent sink catches up with after the program stalled.
constexpr uint64_t kMaxAudioBacklog = kAudioRate / 4;

std::string window_title()
{
    std::string title = program_invocation_short_name;
    for (char& c : title)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return title;
}

// The libraries SDL loads for the window system, GL and sound keep what they allocate on opening
// until the process ends, and SDL unloads some of them before that, so LeakSanitizer cannot even
// name them. Their start-up is not checked for leaks; our own allocations are.
class LeakCheckPause {
public:
#if defined(__SANITIZE_ADDRESS__)
    LeakCheckPause() { __lsan_disable(); }
    ~LeakCheckPause() { __lsan_enable(); }
#else
    LeakCheckPause() {}
    ~LeakCheckPause() {}
#endif
    LeakCheckPause(const LeakCheckPause&) = delete;
    LeakCheckPause& operator=(const LeakCheckPause&) = delete;
};

class SdlPresenter final : public Presenter {
public:
    static std::unique_ptr<SdlPresenter> create();
    ~SdlPresenter() override;

    bool is_headless() const override { return false; }
    uint64_t now_ns() override { return pace_.now_ns(); }
    void charge(uint64_t ns) override { pace_.charge(ns); }
    void poll() override;
    void idle_until(uint64_t deadline) override;
    void shutdown() override;

    void draw(const VideoFrame& frame);
    void draw_now(const VideoFrame& frame)
    {
        show_window(true);
        draw(frame);
    }
    void resize(int width, int height);
    const char* render_driver() const;
    bool has_audio_device() const { return audio_device_ != 0; }
    void virtual_stick(bool plugged, int x, int y, unsigned buttons);

private:
    bool open_window();
    void open_audio();
    void service(uint64_t now);
    void pump_events();
    void on_key(const SDL_KeyboardEvent& event);
    void send_key(SDL_Scancode scancode, bool release);
    void release_all_keys();
    void toggle_fullscreen();
    void drop_textures();
    void show_window(bool show);
    void show_picture();
    bool prepare_upscaled(int width, int height, const PictureRect& target);
    void run_silent_audio(uint64_t now);
    void open_stick();
    void close_stick();
    void update_gameport();

    WallPace pace_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;  // the picture at its own size
    int texture_width_ = 0, texture_height_ = 0;
    SDL_Texture* upscaled_ = nullptr;  // the picture blown up by a whole number
    int upscaled_factor_ = 0, upscaled_width_ = 0, upscaled_height_ = 0;
    bool accelerated_ = false;
    int max_texture_size_ = 4096;

    bool shown_ = false;
    bool dirty_ = true;
    uint64_t next_service_ = 0;
    uint64_t next_frame_ = 0;
    uint64_t frame_interval_ = kMillisecond * 1000 / 60;
    // What the window shows now, to redraw only when the picture or the DAC changed.
    int shown_mode_ = -1, shown_width_ = 0, shown_height_ = 0;
    std::vector<uint8_t> shown_pixels_;
    uint8_t shown_dac_[768] = {};

    bool held_[SDL_NUM_SCANCODES] = {};
    bool swallowed_[SDL_NUM_SCANCODES] = {};

    SDL_AudioDeviceID audio_device_ = 0;
    bool audio_paused_ = false;
    uint64_t silent_frames_done_ = 0;
    std::vector<int16_t> silent_buffer_;

    bool stick_subsystem_ = false;
    SDL_GameController* controller_ = nullptr;
    SDL_Joystick* joystick_ = nullptr;
    SDL_JoystickID stick_id_ = -1;
    bool stick_changed_ = false;
    bool stick_connected_ = false;
    int stick_x_ = 0, stick_y_ = 0;
    unsigned stick_buttons_ = 0;
    SDL_Joystick* virtual_stick_ = nullptr;
};

constexpr const char* kHeadlessHint = "; run with ZINDLE_PRESENTER=headless";

void audio_callback(void* /*userdata*/, Uint8* stream, int length)
{
    audio_mix(reinterpret_cast<int16_t*>(stream), length / 4, kAudioRate);
}

std::unique_ptr<SdlPresenter> SdlPresenter::create()
{
    LeakCheckPause pause;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "Cannot open a window: %s%s\n", SDL_GetError(), kHeadlessHint);
        return nullptr;
    }
    // Without a display SDL falls back to a driver that shows nothing: the game would run where no
    // one sees it and wait for keys no one can press. Only a user who asked for one gets it.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (driver && !(asked && *asked) && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        std::fprintf(stderr, "Cannot open a window: no display found (DISPLAY and WAYLAND_DISPLAY name none)%s\n",
                     kHeadlessHint);
        SDL_Quit();
        return nullptr;
    }
    auto presenter = std::make_unique<SdlPresenter>();
    if (!presenter->open_window())
        return nullptr;
    presenter->open_audio();
    presenter->stick_subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (presenter->stick_subsystem_)
        presenter->open_stick();
    return presenter;
}

bool SdlPresenter::open_window()
{
    // The largest of 960x720, 640x480 and 320x240 that fits the desktop comfortably.
    int scale = 3;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        while (scale > 1 && (320 * scale > usable.w * 9 / 10 || 240 * scale > usable.h * 9 / 10))
            --scale;
    }
    window_ = SDL_CreateWindow(window_title().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               320 * scale, 240 * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!window_) {
        std::fprintf(stderr, "Cannot open a window: %s%s\n", SDL_GetError(), kHeadlessHint);
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        std::fprintf(stderr, "Cannot draw in the window: %s\n", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) && (info.flags & SDL_RENDERER_TARGETTEXTURE);
        if (info.max_texture_width > 0 && info.max_texture_height > 0)
            max_texture_size_ = std::min(info.max_texture_width, info.max_texture_height);
    }
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
        frame_interval_ = kMillisecond * 1000 / static_cast<uint64_t>(std::clamp(mode.refresh_rate, 30, 240));
    return true;
}

void SdlPresenter::open_audio()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec want{};
        want.freq = kAudioRate;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = kAudioFrames;
        want.callback = audio_callback;
        SDL_AudioSpec have{};
        // No allowed changes: SDL converts to what the device takes, so the callback always
        // sees this format.
        audio_device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    }
    if (audio_device_) {
        SDL_PauseAudioDevice(audio_device_, 0);
        return;
    }
    // No sound output (a container, a machine without a sound server): the sound devices still
    // have to consume their data at the pace of real playback, or a program waiting for a
    // block to end would wait for ever.
    std::fprintf(stderr, "No audio device (%s); playing into silence.\n", SDL_GetError());
    silent_buffer_.resize(2 * kAudioFrames);
}

SdlPresenter::~SdlPresenter()
{
    LeakCheckPause pause;
    if (audio_device_)
        SDL_CloseAudioDevice(audio_device_);
    virtual_stick(false, 0, 0, 0);
    close_stick();
    drop_textures();
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (window_)
        SDL_DestroyWindow(window_);
    SDL_Quit();
}

// The window, the picture and the silent sink keep to the wall clock, whatever the machine owes.
void SdlPresenter::poll()
{
    // The machine has just asked the time (it polls at every port access).
    const uint64_t now = pace_.last_wall_ns();
    if (now >= next_service_)
        service(now);
}

void SdlPresenter::idle_until(uint64_t deadline)
{
    service(pace_.wall_ns());
    pace_.wait(deadline, kMaxIdleSleep);
}

void SdlPresenter::shutdown()
{
    // The sound devices may be torn down next; the callback must not render them meanwhile.
    if (audio_device_ && !audio_paused_)
        SDL_PauseAudioDevice(audio_device_, 1);
    audio_paused_ = true;
    show_window(false);
}

void SdlPresenter::service(uint64_t now)
{
    next_service_ = now + kServiceInterval;
    pump_events();
    if (now >= next_frame_) {
        next_frame_ += frame_interval_;
        if (next_frame_ <= now)
            next_frame_ = now + frame_interval_;
        show_picture();
    }
    run_silent_audio(now);
}

void SdlPresenter::pump_events()
{
    LeakCheckPause pause;
    bool quit = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            on_key(event.key);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                dirty_ = true;
                next_frame_ = 0;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // Keys released while another window has the focus never reach us.
                release_all_keys();
                break;
            default:
                break;
            }
            break;
        case SDL_RENDER_DEVICE_RESET:
            // The renderer lost its textures; they are made again on the next draw.
            drop_textures();
            dirty_ = true;
            next_frame_ = 0;
            break;
        case SDL_RENDER_TARGETS_RESET:
            dirty_ = true;
            next_frame_ = 0;
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_JOYDEVICEADDED:
            if (!controller_ && !joystick_)
                open_stick();
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_JOYDEVICEREMOVED:
            if (event.jdevice.which == stick_id_) {
                close_stick();
                open_stick();
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_JOYAXISMOTION:
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
        case SDL_JOYHATMOTION:
            stick_changed_ = true;
            break;
        default:
            break;
        }
    }
    if (stick_changed_)
        update_gameport();
    if (quit)
        request_quit();  // the program's own shutdown; it ends with exit()
}

void SdlPresenter::on_key(const SDL_KeyboardEvent& event)
{
    const SDL_Scancode scancode = event.keysym.scancode;
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES)
        return;
    const bool press = event.type == SDL_KEYDOWN;
    // Alt+Enter belongs to the window; the program sees neither its press nor its release.
    if (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER) {
        if (press && !event.repeat && (event.keysym.mod & KMOD_ALT) && !held_[scancode]) {
            swallowed_[scancode] = true;
            toggle_fullscreen();
            return;
        }
        if (swallowed_[scancode]) {
            if (!press)
                swallowed_[scancode] = false;
            return;
        }
    }
    if (!press && !held_[scancode])
        return;  // its press went elsewhere (or was already released on focus loss)
    held_[scancode] = press;
    // A repeat event is sent again as a make code, as a keyboard's typematic repeat does.
    send_key(scancode, !press);
}

void SdlPresenter::send_key(SDL_Scancode scancode, bool release)
{
    uint8_t bytes[2];
    const int n = set1_bytes(set1_scan_code(scancode), release, bytes);
    for (int i = 0; i < n; ++i)
        keyboard_push(bytes[i]);
}

void SdlPresenter::release_all_keys()
{
    for (int i = 0; i < SDL_NUM_SCANCODES; ++i) {
        if (held_[i]) {
            held_[i] = false;
            send_key(static_cast<SDL_Scancode>(i), true);
        }
    }
}

void SdlPresenter::toggle_fullscreen()
{
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // The program has no use for the mouse; on the full screen its pointer would only be in the way.
    SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
    dirty_ = true;
}

void SdlPresenter::drop_textures()
{
    if (upscaled_)
        SDL_DestroyTexture(upscaled_);
    if (texture_)
        SDL_DestroyTexture(texture_);
    upscaled_ = nullptr;
    texture_ = nullptr;
    upscaled_factor_ = 0;
}

void SdlPresenter::show_window(bool show)
{
    if (show == shown_)
        return;
    if (show) {
        SDL_ShowWindow(window_);
        dirty_ = true;
    } else {
        SDL_HideWindow(window_);
    }
    shown_ = show;
}

void SdlPresenter::show_picture()
{
    const VideoFrame frame = video_frame();
    const bool graphics = frame.mode != 3 && frame.pixels && frame.dac && frame.width > 0 && frame.height > 0;
    if (!graphics) {
        // Text mode: what the program prints goes to the terminal; no window in the way.
        show_window(false);
        return;
    }
    if (audio_paused_ && audio_device_)
        SDL_PauseAudioDevice(audio_device_, 0);
    audio_paused_ = false;
    show_window(true);
    const size_t size = static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height);
    if (!dirty_ && frame.mode == shown_mode_ && frame.width == shown_width_ && frame.height == shown_height_ &&
        std::memcmp(frame.pixels, shown_pixels_.data(), size) == 0 &&
        std::memcmp(frame.dac, shown_dac_, sizeof shown_dac_) == 0)
        return;
    shown_mode_ = frame.mode;
    shown_width_ = frame.width;
    shown_height_ = frame.height;
    shown_pixels_.assign(frame.pixels, frame.pixels + size);
    std::memcpy(shown_dac_, frame.dac, sizeof shown_dac_);
    draw(frame);
}

void SdlPresenter::draw(const VideoFrame& frame)
{
    LeakCheckPause pause;
    dirty_ = false;
    if (!frame.pixels || !frame.dac || frame.width <= 0 || frame.height <= 0)
        return;
    if (!texture_ || texture_width_ != frame.width || texture_height_ != frame.height) {
        if (texture_)
            SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     frame.width, frame.height);
        texture_width_ = frame.width;
        texture_height_ = frame.height;
        if (!texture_)
            return;
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    }
    uint32_t palette[256];
    dac_to_argb(frame.dac, palette);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
        indices_to_argb(frame.pixels, frame.width, frame.height, palette, static_cast<uint32_t*>(pixels), pitch);
        SDL_UnlockTexture(texture_);
    }
    int out_width = 0, out_height = 0;
    SDL_GetRendererOutputSize(renderer_, &out_width, &out_height);
    const PictureRect r = fit_picture(frame.width, frame.height, out_width, out_height);
    const SDL_Rect target{r.x, r.y, r.width, r.height};
    SDL_Texture* picture = texture_;
    if (prepare_upscaled(frame.width, frame.height, r)) {
        SDL_SetRenderTarget(renderer_, upscaled_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
        picture = upscaled_;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, picture, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

// Pixels scaled by a fraction (3.6 times taller in a 720-line window) come out in uneven rows
// with nearest-neighbour sampling. So the picture is first blown up by a whole number, sharp, to
// at least the window's size, and that is smoothed down to fit. The software renderer is too
// slow for the second pass and draws the picture directly.
bool SdlPresenter::prepare_upscaled(int width, int height, const PictureRect& target)
{
    if (!accelerated_)
        return false;
    int factor = std::max((target.width + width - 1) / width, (target.height + height - 1) / height);
    while (factor > 1 && (width * factor > max_texture_size_ || height * factor > max_texture_size_))
        --factor;
    if (factor <= 1)
        return false;
    if (upscaled_ && upscaled_factor_ == factor && upscaled_width_ == width && upscaled_height_ == height)
        return true;
    if (upscaled_)
        SDL_DestroyTexture(upscaled_);
    upscaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width * factor,
                                  height * factor);
    upscaled_factor_ = factor;
    upscaled_width_ = width;
    upscaled_height_ = height;
    if (!upscaled_) {
        accelerated_ = false;  // no render targets here: stay with the direct path
        return false;
    }
    SDL_SetTextureScaleMode(upscaled_, SDL_ScaleModeLinear);
    return true;
}

void SdlPresenter::resize(int width, int height)
{
    SDL_SetWindowSize(window_, width, height);
    dirty_ = true;
}

const char* SdlPresenter::render_driver() const
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0)
        return "unknown";
    return info.name;
}

void SdlPresenter::run_silent_audio(uint64_t now)
{
    if (audio_device_ || audio_paused_)
        return;
    const uint64_t due = now / 1000 * kAudioRate / 1'000'000;
    if (due > silent_frames_done_ + kMaxAudioBacklog)
        silent_frames_done_ = due - kMaxAudioBacklog;
    while (silent_frames_done_ < due) {
        const int frames = static_cast<int>(std::min<uint64_t>(due - silent_frames_done_, kAudioFrames));
        audio_mix(silent_buffer_.data(), frames, kAudioRate);
        silent_frames_done_ += static_cast<uint64_t>(frames);
    }
}

// The first game controller, else the first joystick, drives the game port: the left stick
// (or the first two axes; a d-pad or hat where the stick rests), buttons A and B.
void SdlPresenter::open_stick()
{
    if (!stick_subsystem_)
        return;
    for (int i = 0; i < SDL_NumJoysticks() && !controller_ && !joystick_; ++i) {
        if (SDL_IsGameController(i))
            controller_ = SDL_GameControllerOpen(i);
        else
            joystick_ = SDL_JoystickOpen(i);
    }
    if (controller_)
        stick_id_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
    else if (joystick_)
        stick_id_ = SDL_JoystickInstanceID(joystick_);
    stick_changed_ = true;
}

void SdlPresenter::close_stick()
{
    if (controller_)
        SDL_GameControllerClose(controller_);
    if (joystick_)
        SDL_JoystickClose(joystick_);
    controller_ = nullptr;
    joystick_ = nullptr;
    stick_id_ = -1;
    stick_changed_ = true;
}

void SdlPresenter::update_gameport()
{
    stick_changed_ = false;
    const bool connected = controller_ || joystick_;
    int x = 0, y = 0;
    int pad_x = 0, pad_y = 0;
    unsigned buttons = 0;
    if (controller_) {
        x = SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX);
        y = SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY);
        pad_x = SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) -
                SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        pad_y = SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_DOWN) -
                SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_UP);
        buttons = (SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_A) ? 1u : 0u) |
                  (SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_B) ? 2u : 0u);
    } else if (joystick_) {
        if (SDL_JoystickNumAxes(joystick_) >= 2) {
            x = SDL_JoystickGetAxis(joystick_, 0);
            y = SDL_JoystickGetAxis(joystick_, 1);
        }
        if (SDL_JoystickNumHats(joystick_) > 0) {
            const Uint8 hat = SDL_JoystickGetHat(joystick_, 0);
            pad_x = ((hat & SDL_HAT_RIGHT) ? 1 : 0) - ((hat & SDL_HAT_LEFT) ? 1 : 0);
            pad_y = ((hat & SDL_HAT_DOWN) ? 1 : 0) - ((hat & SDL_HAT_UP) ? 1 : 0);
        }
        buttons = (SDL_JoystickGetButton(joystick_, 0) ? 1u : 0u) | (SDL_JoystickGetButton(joystick_, 1) ? 2u : 0u);
    }
    // The d-pad counts where the stick is near its centre.
    constexpr int kDeadZone = 8000;
    if (pad_x && std::abs(x) < kDeadZone)
        x = pad_x > 0 ? 32767 : -32768;
    if (pad_y && std::abs(y) < kDeadZone)
        y = pad_y > 0 ? 32767 : -32768;
    if (connected == stick_connected_ && x == stick_x_ && y == stick_y_ && buttons == stick_buttons_)
        return;
    if (!connected && !stick_connected_)
        return;
    stick_connected_ = connected;
    stick_x_ = x;
    stick_y_ = y;
    stick_buttons_ = buttons;
    gameport_set(connected, x, y, buttons);
}

void SdlPresenter::virtual_stick(bool plugged, int x, int y, unsigned buttons)
{
    if (!plugged) {
        if (!virtual_stick_)
            return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(virtual_stick_);
        SDL_JoystickClose(virtual_stick_);
        virtual_stick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id)
                SDL_JoystickDetachVirtual(i);
        return;
    }
    if (!stick_subsystem_)
        return;
    if (!virtual_stick_) {
        // SDL ignores sticks while none of its windows has the focus; a test's window never has.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
        if (index < 0)
            return;
        virtual_stick_ = SDL_JoystickOpen(index);
        if (!virtual_stick_)
            return;
    }
    SDL_JoystickSetVirtualAxis(virtual_stick_, 0, static_cast<Sint16>(std::clamp(x, -32768, 32767)));
    SDL_JoystickSetVirtualAxis(virtual_stick_, 1, static_cast<Sint16>(std::clamp(y, -32768, 32767)));
    SDL_JoystickSetVirtualButton(virtual_stick_, 0, (buttons & 1) ? SDL_PRESSED : SDL_RELEASED);
    SDL_JoystickSetVirtualButton(virtual_stick_, 1, (buttons & 2) ? SDL_PRESSED : SDL_RELEASED);
}

SdlPresenter* as_sdl(Presenter& presenter)
{
    return dynamic_cast<SdlPresenter*>(&presenter);
}

}  // namespace

std::unique_ptr<Presenter> make_sdl_presenter()
{
    return SdlPresenter::create();
}

void sdl_draw(Presenter& presenter, const VideoFrame& frame)
{
    if (SdlPresenter* sdl = as_sdl(presenter))
        sdl->draw_now(frame);
}

void sdl_resize_window(Presenter& presenter, int width, int height)
{
    if (SdlPresenter* sdl = as_sdl(presenter))
        sdl->resize(width, height);
}

void sdl_virtual_stick(Presenter& presenter, bool plugged, int x, int y, unsigned buttons)
{
    if (SdlPresenter* sdl = as_sdl(presenter))
        sdl->virtual_stick(plugged, x, y, buttons);
}

const char* sdl_render_driver(Presenter& presenter)
{
    SdlPresenter* sdl = as_sdl(presenter);
    return sdl ? sdl->render_driver() : "";
}

bool sdl_has_audio_device(Presenter& presenter)
{
    SdlPresenter* sdl = as_sdl(presenter);
    return sdl && sdl->has_audio_device();
}

}  // namespace pc
