// Tick accuracy benchmark: the main window runs from a fresh folder, and each tick of its
// Timer1 is timed against the tick's due time, start + 5 s x n. The start is the moment the
// window armed its timer. Prints a line a minute and the drift at the end. A tick that is a
// minute late ends the run with a message that says which tick it waited for.
//
//   tick_drift [TICKS]      (360 ticks, 30 minutes, by default)
#include "bench/Goal.h"
#include "clock/RealClock.h"
#include "platform/TApplication.h"
#include "ui/Unit1/TForm1.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

int main(int argc, char** argv) {
    using namespace pomelk;
    const int ticks = argc > 1 ? std::atoi(argv[1]) : 360;
    TApplication app(argc, argv);
    QTemporaryDir folder;

    QElapsedTimer steady;
    steady.start();
    TForm1 form({chooseDataFiles(folder.filePath(QStringLiteral("pomelk")), folder.path()), nowLocal});
    const int interval = form.Timer1->interval();
    // Taken together: the timer's own next due time tells when it was armed.
    const double startMs =
        static_cast<double>(steady.nsecsElapsed()) / 1e6 + form.Timer1->remainingTime() - interval;
    const double wallStartMs = static_cast<double>(QDateTime::currentMSecsSinceEpoch()) +
                               form.Timer1->remainingTime() - interval;

    int n = 0;
    double latest = -std::numeric_limits<double>::infinity();
    double earliest = std::numeric_limits<double>::infinity();
    double lastDrift = 0;
    double lastWallDrift = 0;
    QObject::connect(form.Timer1, &QTimer::timeout, &app, [&] {
        ++n;
        const double due = startMs + static_cast<double>(n) * interval;
        const double drift = static_cast<double>(steady.nsecsElapsed()) / 1e6 - due;
        lastWallDrift = static_cast<double>(QDateTime::currentMSecsSinceEpoch()) -
                        (wallStartMs + static_cast<double>(n) * interval);
        lastDrift = drift;
        latest = std::max(latest, drift);
        earliest = std::min(earliest, drift);
        if (n % 12 == 0 || n == ticks)
            std::printf("tick %3d  %+7.2f ms\n", n, drift);
        std::fflush(stdout);
        if (n == ticks)
            QCoreApplication::quit();
    });
    // Runs out a minute after the next tick was due, each tick moving it on.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &app, [&] {
        std::fprintf(stderr, "timed out waiting for tick %d, due %d ms after the start\n", n + 1,
                     (n + 1) * interval);
        std::exit(1);
    });
    QObject::connect(form.Timer1, &QTimer::timeout, &watchdog,
                     [&] { watchdog.start(interval + 60'000); });
    watchdog.start(interval + 60'000);
    form.show();
    TApplication::exec();

    std::printf("ticks: %d over %.1f min; tick %d at %+.2f ms of its due time (wall clock "
                "%+.0f ms), latest %+.2f ms, earliest %+.2f ms (goal: last within 50 ms, no "
                "accumulated drift)\n",
                n, n * interval / 60000.0, n, lastDrift, lastWallDrift, latest, earliest);
    std::printf("%s\n", goalLine("tick " + std::to_string(n) + " against its due time",
                                 printed("%+.1f ms (every tick %+.1f to %+.1f ms)", lastDrift,
                                         earliest, latest),
                                 "within 50 ms", std::abs(lastDrift) <= 50)
                            .c_str());
    return 0;
}
