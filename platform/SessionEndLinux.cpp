#include "SessionEnd.h"

#include <QSocketNotifier>
#include <csignal>
#include <initializer_list>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace pomelk {
namespace {

constexpr std::initializer_list<int> kEndSignals = {SIGTERM, SIGHUP, SIGINT};

sigset_t signalSet(std::initializer_list<int> signos) {
    sigset_t set;
    sigemptyset(&set);
    for (const int signo : signos)
        sigaddset(&set, signo);
    return set;
}

// From now on these signals end the program at once, in whichever way it was started (a shell
// starts a background program with SIGINT ignored, nohup with SIGHUP ignored). One already
// waiting is delivered to this thread as the mask opens.
void endAtOnceOn(std::initializer_list<int> signos) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signo : signos)
        ::sigaction(signo, &action, nullptr);
    const sigset_t set = signalSet(signos);
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

} // namespace

// Blocked in every thread, the signals wait for the event loop, which takes them from a
// signalfd. A handler would run on whichever thread the kernel picks, so a second signal
// could be handled on another thread only after the event loop had already saved.
void holdSessionSignals() {
    const sigset_t set = signalSet(kEndSignals);
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

bool watchSessionSignals(QObject* context, const std::function<void()>& onSignal) {
    const sigset_t set = signalSet(kEndSignals);
    const int fd = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (fd < 0) {
        endAtOnceOn(kEndSignals);
        return false;
    }
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, context);
    QObject::connect(notifier, &QObject::destroyed, [fd] { ::close(fd); });
    QObject::connect(notifier, &QSocketNotifier::activated, context, [notifier, fd, onSignal] {
        // Every signal waiting is taken: a shutdown, and a logout under systemd-logind, send
        // SIGTERM and at once SIGHUP, and neither may end the program before it has saved.
        signalfd_siginfo info{};
        bool taken = false;
        while (::read(fd, &info, sizeof info) == sizeof info)
            taken = true;
        if (!taken)
            return;
        notifier->setEnabled(false);
        // While the program saves, Ctrl+C ends it at once, as a user who presses it again
        // expects. SIGTERM and SIGHUP stay held: systemd's SIGKILL after its timeout is what
        // bounds a save that hangs.
        endAtOnceOn({SIGINT});
        onSignal();
    });
    return true;
}

} // namespace pomelk
