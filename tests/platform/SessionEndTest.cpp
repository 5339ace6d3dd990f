// The end of the session as signals and the session manager announce it.
#include "platform/SessionEnd.h"

#include <QTest>
#include <csignal>

using namespace pomelk;

class SessionEndTest : public QObject {
    Q_OBJECT
private slots:
    // Each signal is caught (a signal not caught would end this test), and the program is told
    // once, from its event loop.
    void theFirstSignalEndsTheSessionOnce() {
        QObject context;
        int ended = 0;
        QVERIFY(onSessionEnd(&context, [&] { ++ended; }));
        ::raise(SIGHUP);
        QCOMPARE(ended, 0); // not from inside the signal handler
        QTRY_COMPARE(ended, 1);
        ::raise(SIGTERM);
        ::raise(SIGINT);
        QTest::qWait(50);
        QCOMPARE(ended, 1);
    }
};

QTEST_MAIN(SessionEndTest)
#include "SessionEndTest.moc"
