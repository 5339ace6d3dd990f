// A main window with a short game minute in a scratch folder, printing the game minute it
// shows after each tick of its timer: lets a test stop and continue a real process.
#include "platform/TApplication.h"
#include "ui/Unit1/DisplayLabel.h"
#include "ui/Unit1/TForm1.h"

#include <QTemporaryDir>
#include <cstdio>

using namespace pomelk;

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    const int tickMs = argc > 1 ? QByteArray(argv[1]).toInt() : 100;
    QTemporaryDir dir;
    TForm1 form({chooseDataFiles(dir.filePath(QStringLiteral("pomelk")), dir.path()), nowLocal,
                 elapsedMs, tickMs});
    // Queued after the window's own queued tick, so it sees what the tick showed.
    QObject::connect(
        form.Timer1, &QTimer::timeout, &form,
        [&form] {
            std::printf("%d %s\n", (form.i_cb_T1 * 12 + form.i_cb_T2) * 60 + form.i_cb_T3,
                        qPrintable(form.lbl_T->text()));
            std::fflush(stdout);
        },
        Qt::QueuedConnection);
    return TApplication::exec();
}
