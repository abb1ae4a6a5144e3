/*
 * Shows a graphics program in an SDL window and feeds it mouse, keyboard and sound.
 * VideoModeChanged opens the window when there is a graphics size and shuts SDL down when there is
 * none. ShowScreen captures a frame, compares it with the last one painted and repaints what
 * differs. GatherInput waits for SDL events and turns them into queued input. Positions are
 * converted both ways between window pixels and screen pixels, and warps_ tells the program's own
 * pointer moves from the user's.
 */
#include "platform/host/window.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <vector>

#include "platform/console.h"
#include "platform/host/window_keys.h"
#include "platform/input.h"
#include "platform/program.h"
#include "platform/scaler.h"

namespace {

constexpr int SAMPLE_RATE = 44100;

class WindowHost : public Host {
public:
    explicit WindowHost(std::string title) : title_(std::move(title)) {}
    ~WindowHost() override { Close(); }

    bool HasMouse() override { return true; }
    void VideoModeChanged() override;
    void ShowScreen() override;
    void GatherInput(Duration patience) override;
    void MovePointer(Point position) override;
    bool StartTone(int hertz, Duration duration) override;

private:
    void Open(Size screen);
    void Close();
    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void HandleButton(const SDL_MouseButtonEvent& event);
    void TrackPointer(Point inWindow);
    Rect Picture() const;

    std::string title_;
    SDL_Window* window_ = nullptr;
    Size screen_;
    Frame shown_;                       // empty when the whole window needs painting
    std::optional<Point> hostPointer_;  // in screen pixels, as last queued
    std::vector<Point> warps_;          // our own moves of the pointer, which come back as events
    // Unset until the first tone; 0 once opening has failed, so that later tones do not try again.
    std::optional<SDL_AudioDeviceID> speaker_;
};

// With no display SDL falls back on drivers that show nothing, where the program would hang unseen.
bool StartVideo() {
    // Hints come before SDL_Init, which acts on them. Without this one SDL would turn SIGINT and
    // SIGTERM into quit events, which Handle drops.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Trying Wayland where there is none makes its library print a complaint of its own.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, Setting("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return false;
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // X11 takes plain pixels, which spares loading OpenGL.
    if (driver == "x11")
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return driver == "x11" || driver == "wayland";
}

// Without a sound device the libraries behind the sound drivers complain on standard error, which is the user's
// terminal. The speaker is then silent, and says nothing either.
SDL_AudioDeviceID OpenSpeaker() {
    const int saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0), sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && sink >= 0)
        dup2(sink, STDERR_FILENO);
    if (sink >= 0)
        close(sink);
    // Runs after the return value has been worked out, so the whole opening of the device is
    // muted.
    const ScopeGuard restore([saved] {
        if (saved >= 0) {
            dup2(saved, STDERR_FILENO);
            close(saved);
        }
    });
    const SDL_AudioSpec wanted{.freq = SAMPLE_RATE, .format = AUDIO_S16SYS, .channels = 1, .samples = 2048};
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 ? SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0) : 0;
}

// The largest whole factor at which the picture fits the desktop, but at least 1, also when the
// bounds cannot be read and stay zero. A usable desktop of 1920 by 1040 and a picture of 320 by
// 240 give min(6, 1000 / 240 = 4), so 4.
int LargestScale(Size picture) {
    constexpr int TITLE_BAR = 40;
    SDL_Rect desktop{};
    SDL_GetDisplayUsableBounds(0, &desktop);
    return std::max(std::min(desktop.w / picture.width, (desktop.h - TITLE_BAR) / picture.height), 1);
}

void WindowHost::Open(Size screen) {
    // The window is 4:3 whatever the mode's own proportions: 640 by 200 gets at least 640 by 480.
    const Size smallest{screen.width, screen.width * 3 / 4};
    if (StartVideo()) {
        const int scale = LargestScale(smallest);
        window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   smallest.width * scale, smallest.height * scale, SDL_WINDOW_RESIZABLE);
    }
    if (!window_ || !SDL_GetWindowSurface(window_)) {
        PrintError("%s needs a graphical display, and none could be opened.\n", title_);
        ExitProgram(1);
    }
    SDL_SetWindowMinimumSize(window_, smallest.width, smallest.height);
}

// SDL_Quit destroys the window and closes the audio device, so both handles must be forgotten with
// it.
void WindowHost::Close() {
    SDL_Quit();
    window_ = nullptr;
    speaker_.reset();
}

void WindowHost::VideoModeChanged() {
    const auto screen = GraphicsSize();
    if (!screen)
        return Close();
    screen_ = *screen;
    shown_ = {};
    if (!window_)
        Open(screen_);
}

Rect WindowHost::Picture() const {
    Size size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return PictureArea(size);
}

void WindowHost::ShowScreen() {
    // Fetched anew at each call, since resizing the window makes SDL's earlier surface invalid.
    SDL_Surface* surface = window_ ? SDL_GetWindowSurface(window_) : nullptr;
    if (!surface)
        return;
    SDL_ShowCursor(MouseInUse() ? SDL_DISABLE : SDL_ENABLE);
    // The pointer is drawn before the comparison, so that moving it counts as a change and its old
    // place is repainted.
    Frame frame = CaptureFrame();
    DrawMousePointer(frame);
    const Rect changed = ChangedArea(shown_, frame);
    if (changed.Empty())
        return;

    // Nearly every desktop has the scaler's own pixel format; any other is reached through a copy.
    const bool direct =
        surface->format->BytesPerPixel == 4 && surface->format->Rmask == 0xFF0000 && !surface->format->Amask;
    SDL_Surface* canvas =
        direct ? surface : SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888);
    if (!canvas)
        return;
    const bool whole = shown_.pixels.empty();
    if (whole)
        SDL_FillRect(surface, nullptr, 0);
    const Rect painted = PaintScaled(frame, changed, {static_cast<uint32_t*>(canvas->pixels), canvas->pitch / 4},
                                     PictureArea({surface->w, surface->h}));
    SDL_Rect area{painted.x0, painted.y0, painted.Width(), painted.Height()};
    // The copy holds nothing but the painted area, so no more than that may reach the surface.
    if (!direct) {
        SDL_BlitSurface(canvas, &area, surface, &area);
        SDL_FreeSurface(canvas);
    }
    if (whole)
        SDL_UpdateWindowSurface(window_);
    else
        SDL_UpdateWindowSurfaceRects(window_, &area, 1);
    // Kept only after painting: a return further up leaves the old frame, and the next call finds
    // the change again.
    shown_ = std::move(frame);
}

void WindowHost::GatherInput(Duration patience) {
    if (!window_)
        return Sleep(patience);
    SDL_Event event;
    // Rounded up: 300 microseconds cut to 0 would return at once and make a waiting caller spin.
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(patience).count();
    for (bool more = SDL_WaitEventTimeout(&event, static_cast<int>(milliseconds)); more; more = SDL_PollEvent(&event))
        Handle(event);
}

void WindowHost::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN: return QueueKeyPress(event.key.keysym);
    case SDL_TEXTINPUT: return QueueTypedText(event.text.text);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return HandleButton(event.button);
    case SDL_WINDOWEVENT: return HandleWindowEvent(event.window);
    case SDL_MOUSEMOTION:
        // Events come in order, so an echo also settles the warps before it, whose own events may
        // never come. Any other motion is the user's.
        if (const auto echo = std::find(warps_.begin(), warps_.end(), Point{event.motion.x, event.motion.y});
            echo != warps_.end())
            warps_.erase(warps_.begin(), echo + 1);
        else
            TrackPointer({event.motion.x, event.motion.y});
        return;
    default: return;
    }
}

void WindowHost::HandleWindowEvent(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_CLOSE)
        QueueInput(Break{});
    else if (event.event == SDL_WINDOWEVENT_EXPOSED || event.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        shown_ = {};
}

void WindowHost::HandleButton(const SDL_MouseButtonEvent& event) {
    if (event.button != SDL_BUTTON_LEFT && event.button != SDL_BUTTON_RIGHT)
        return;
    QueueInput(
        ButtonChange{event.button == SDL_BUTTON_LEFT ? Button::Left : Button::Right, event.state == SDL_PRESSED});
}

void WindowHost::TrackPointer(Point inWindow) {
    const Rect picture = Picture();
    const Point inPicture = Clamped(inWindow, picture) - Point{picture.x0, picture.y0};
    const Point position{inPicture.x * screen_.width / picture.Width(),
                         inPicture.y * screen_.height / picture.Height()};
    // A warp left in the list would swallow a later move by the user to the same pixel.
    warps_.clear();
    if (hostPointer_ != position)
        QueueInput(position);
    hostPointer_ = position;
}

void WindowHost::MovePointer(Point position) {
    // Forgets the last queued position, so that the user's next move is queued even if it maps to
    // that same one.
    hostPointer_.reset();
    // A pointer that is in another program's window is left there.
    if (!window_ || SDL_GetMouseFocus() != window_)
        return;
    // The first window pixel that maps back to the position.
    const Rect picture = Picture();
    // Rounding down could land one pixel short. With a picture 1000 wide and a screen 320 wide,
    // position 1 gives 1319 / 320 = 4, and 4 * 320 / 1000 is 1 again, while pixel 3 would give 0.
    const Point goal{picture.x0 + (position.x * picture.Width() + screen_.width - 1) / screen_.width,
                     picture.y0 + (position.y * picture.Height() + screen_.height - 1) / screen_.height};
    warps_.push_back(goal);
    SDL_WarpMouseInWindow(window_, goal.x, goal.y);
}

bool WindowHost::StartTone(int hertz, Duration duration) {
    if (!window_)
        return Host::StartTone(hertz, duration);
    if (!speaker_)
        speaker_ = OpenSpeaker();
    if (*speaker_ == 0)
        return false;
    constexpr int16_t LOUDNESS = 2000;
    std::vector<int16_t> wave(duration * SAMPLE_RATE / std::chrono::seconds(1));
    // A square wave, its sign set by the number of half periods passed. At 441 Hz samples 0 to 49
    // give 0 and are low, 50 to 99 give 1 and are high.
    for (size_t at = 0; at < wave.size(); ++at)
        wave[at] = at * 2 * hertz / SAMPLE_RATE % 2 ? LOUDNESS : -LOUDNESS;
    // SDL opens devices paused. Queueing does not wait for the sound, and a tone queued during
    // another plays after it.
    SDL_PauseAudioDevice(*speaker_, 0);
    return SDL_QueueAudio(*speaker_, wave.data(), wave.size() * sizeof wave[0]) == 0;
}

}  // namespace

std::unique_ptr<Host> MakeWindowHost(std::string title) { return std::make_unique<WindowHost>(std::move(title)); }
