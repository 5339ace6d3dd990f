#include "SessionEnd.h"

#include <QSocketNotifier>
#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace pomelk {
namespace {

sigset_t endSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signo : {SIGTERM, SIGHUP, SIGINT})
        sigaddset(&set, signo);
    return set;
}

// From now on a signal that ends a program does so at once, in whichever way it was started
// (a shell starts a background program with SIGINT ignored, nohup with SIGHUP ignored). A
// signal already waiting is delivered to this thread as the mask opens.
void endAtTheNextSignal() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signo : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signo, &action, nullptr);
    const sigset_t set = endSignals();
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

} // namespace

// Blocked in every thread, the signals wait for the event loop, which takes them from a
// signalfd. A handler would run on whichever thread the kernel picks, so a second signal
// could be handled on another thread only after the event loop had already saved.
void holdSessionSignals() {
    const sigset_t set = endSignals();
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

bool watchSessionSignals(QObject* context, const std::function<void()>& onSignal) {
    const sigset_t set = endSignals();
    const int fd = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (fd < 0) {
        endAtTheNextSignal();
        return false;
    }
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, context);
    QObject::connect(notifier, &QObject::destroyed, [fd] { ::close(fd); });
    QObject::connect(notifier, &QSocketNotifier::activated, context, [notifier, fd, onSignal] {
        // Only the first signal is taken: any other, waiting already or still to come, ends
        // the program at once.
        signalfd_siginfo info{};
        if (::read(fd, &info, sizeof info) != sizeof info)
            return;
        notifier->setEnabled(false);
        endAtTheNextSignal();
        onSignal();
    });
    return true;
}

} // namespace pomelk
