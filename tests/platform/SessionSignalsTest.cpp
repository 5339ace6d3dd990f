// The signals that end a program on Linux: a logout's SIGTERM, a closed terminal's SIGHUP,
// Ctrl+C's SIGINT.
#include "platform/SessionEnd.h"

#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <csignal>

using namespace pomelk;

class SessionSignalsTest : public QObject {
    Q_OBJECT
private slots:
    // Each row starts as the program does: the row before let Ctrl+C through.
    void init() { holdSessionSignals(); }

    void theSignalsEndTheSessionOnce_data() {
        QTest::addColumn<QList<int>>("sent");
        QTest::newRow("a terminal gone away") << QList<int>{SIGHUP};
        QTest::newRow("a logout under systemd-logind") << QList<int>{SIGTERM, SIGHUP};
        QTest::newRow("Ctrl+C and a logout") << QList<int>{SIGINT, SIGTERM};
        QTest::newRow("all three") << QList<int>{SIGHUP, SIGINT, SIGTERM};
    }

    // The signals that come together are all caught (a signal not caught would end this
    // test), and the program is told once, from its event loop, however the end is announced
    // after that.
    void theSignalsEndTheSessionOnce() {
        QFETCH(QList<int>, sent);
        QObject context;
        int saved = 0;
        int ended = 0;
        QVERIFY(watchSession(
            &context, [&] { ++saved; }, [&] { ++ended; }));
        for (const int signo : sent)
            ::raise(signo);
        QCOMPARE(ended, 0); // not from inside the signal handler
        QTRY_COMPARE(ended, 1);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        QTest::qWait(50);
        QCOMPARE(ended, 1);
        QCOMPARE(saved, 0);
    }
};

// The signals are held before the application starts any thread, as the program's entry does.
int main(int argc, char** argv) {
    holdSessionSignals();
    QGuiApplication app(argc, argv);
    SessionSignalsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "SessionSignalsTest.moc"
