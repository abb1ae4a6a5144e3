#include "platform/ports.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <utility>

#include "platform/format.h"
#include "platform/input.h"
#include "platform/names.h"
#include "platform/program.h"

namespace {

constexpr Duration POLL_INTERVAL = std::chrono::milliseconds(2);
constexpr mode_t NEW_FILE_ACCESS = 0666;

// Speed and handshake stay as the user has set them.
void StopTranslating(int descriptor) {
    termios line{};
    if (tcgetattr(descriptor, &line) != 0)
        return;
    line.c_oflag &= ~OPOST;
    line.c_lflag &= ~ECHO;
    tcsetattr(descriptor, TCSANOW, &line);
}

// A pipe whose reader has gone must give an error, not end the program.
ScopeGuard IgnoreBrokenPipes() {
    struct sigaction ignore {
    }, before{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &before);
    return ScopeGuard([before] { sigaction(SIGPIPE, &before, nullptr); });
}

// Tries again and again; false when the time runs out first.
template <class Attempt>
bool Await(Duration patience, Attempt attempt) {
    Host& host = CurrentHost();
    for (const Duration deadline = host.Now() + patience; !attempt(); host.Sleep(POLL_INTERVAL)) {
        if (host.Now() >= deadline)
            return false;
        ShowProgress();
    }
    return true;
}

}  // namespace

Port Port::Parallel(int number) {
    return FromSetting(Format("KV_LPT%d", number + 1), DosName(Format("/dev/usb/lp%d", number)), Making::Never);
}

Port Port::Serial(int number) {
    return FromSetting(Format("KV_COM%d", number + 1), DosName(Format("/dev/ttyS%d", number)), Making::Never);
}

Port Port::StandardPrinter() { return FromSetting("KV_PRN", "PRN.PCL", Making::Afresh); }

Port Port::FreshFile(std::string_view name) { return {std::string(name), Making::Afresh}; }

Port Port::FromSetting(const std::string& setting, std::string fallback, Making making) {
    const auto given = Setting(setting);
    if (!given)
        return {std::move(fallback), making};
    // A printer that is unplugged has no device, and a file made in its place would swallow the page.
    return {DosName(*given), given->starts_with("/dev/") ? Making::Never : Making::WhenMissing};
}

Port::Port(Port&& other) noexcept { *this = std::move(other); }

Port& Port::operator=(Port&& other) noexcept {
    std::swap(name_, other.name_);
    std::swap(making_, other.making_);
    std::swap(descriptor_, other.descriptor_);
    std::swap(device_, other.device_);
    return *this;
}

Port::~Port() { Close(); }

bool Port::Open() {
    if (descriptor_ >= 0)
        return true;
    const auto path = HostPath(name_);
    if (!path || CurrentHost().Refuses(Operation::File))
        return false;
    const int making = making_ == Making::Never ? 0 : making_ == Making::Afresh ? O_CREAT | O_TRUNC : O_CREAT;
    descriptor_ =
        open(path->c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | making, NEW_FILE_ACCESS);
    if (descriptor_ < 0)
        return false;
    if (making_ == Making::Afresh)
        making_ = Making::WhenMissing;
    struct stat status {};
    device_ = fstat(descriptor_, &status) == 0 && S_ISCHR(status.st_mode);
    StopTranslating(descriptor_);
    return true;
}

size_t Port::Send(ByteView bytes, Duration patience) {
    if (bytes.empty() || !Open() || CurrentHost().Refuses(Operation::File))
        return 0;
    const auto pipes = IgnoreBrokenPipes();
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t taken = 0;
        const bool answered = Await(patience, [&] {
            taken = write(descriptor_, &bytes[sent], bytes.size() - sent);
            return taken > 0 || (taken < 0 && errno != EAGAIN && errno != EINTR);
        });
        if (answered && taken < 0)
            Close();  // to be opened anew once the printer is back
        if (taken <= 0)
            return sent;
        sent += taken;
    }
    // A printer's driver takes the bytes at once, and shows only by having room again that they have arrived.
    pollfd room{descriptor_, POLLOUT, 0};
    return !device_ || Await(patience, [&] { return poll(&room, 1, 0) > 0; }) ? sent : sent - 1;
}

void Port::Close() {
    if (descriptor_ >= 0)
        close(std::exchange(descriptor_, -1));
}
