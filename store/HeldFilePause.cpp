/*
 * Keeps one pause function for the whole process, which a HeldFilePause swaps out and its
 * destructor puts back.
 */
#include "HeldFilePause.h"

#include <QThread>
#include <utility>

namespace pomelk {

namespace {

void sleepAMoment() {
    QThread::msleep(50);
}

std::function<void()>& current() {
    static std::function<void()> pause = sleepAMoment;
    return pause;
}

} // namespace

HeldFilePause::HeldFilePause(std::function<void()> pause)
    : previous_(std::exchange(current(), std::move(pause))) {}

HeldFilePause::~HeldFilePause() {
    // Nested replacements must end in reverse order, or a pause already ended comes back.
    current() = std::move(previous_);
}

void HeldFilePause::pause() {
    current()();
}

} // namespace pomelk
