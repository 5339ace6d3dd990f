#include "EndSignals.h"

#include <QSocketNotifier>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace pomelk {
namespace {

// A signal handler may do next to nothing: it writes the signal's number to a socket whose
// other end the event loop watches.
//
// Qt and the audio library run threads of their own, and the kernel hands a signal to any
// thread that does not block it, so two signals can be handled at the same moment on two
// threads: only an atomic exchange lets exactly one of them be the first.
int signalWriteFd = -1;
std::atomic<bool> signalSeen{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler needs a lock-free flag");

void forwardSignal(int signo) {
    if (signalSeen.exchange(true)) {
        // The default action ends the process as soon as this handler returns.
        ::signal(signo, SIG_DFL);
        ::raise(signo);
        return;
    }
    const int saved = errno;
    const char byte = static_cast<char>(signo);
    [[maybe_unused]] const ssize_t n = ::write(signalWriteFd, &byte, 1);
    errno = saved;
}

} // namespace

bool watchEndSignals(QObject* context, const std::function<void()>& onSignal) {
    std::array<int, 2> fds{};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds.data()) != 0)
        return false;
    signalWriteFd = fds[0];
    auto* notifier = new QSocketNotifier(fds[1], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [fd = fds[1], onSignal] {
        char byte = 0;
        while (::read(fd, &byte, 1) > 0) {
        }
        onSignal();
    });

    struct sigaction action {};
    action.sa_handler = forwardSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signo : {SIGTERM, SIGHUP, SIGINT}) {
        if (::sigaction(signo, &action, nullptr) != 0)
            return false;
    }
    return true;
}

} // namespace pomelk
