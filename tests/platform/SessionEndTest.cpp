// The session asking the program to save or to end, as Qt announces it.
#include "platform/SessionEnd.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <private/qguiapplication_p.h>

using namespace pomelk;

namespace {

// Runs the application's event loop and quits it, as the session manager's end makes Qt do.
void quitTheApplication() {
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

} // namespace

class SessionEndTest : public QObject {
    Q_OBJECT
private slots:
    // Before a logout, which may still be cancelled, and at a checkpoint the session manager
    // asks for the program's data through Qt: it saves each time and goes on running.
    void theSessionManagersRequestSavesAndGoesOn() {
        QObject context;
        int saved = 0;
        int ended = 0;
        QVERIFY(watchSession(
            &context, [&] { ++saved; }, [&] { ++ended; }));
        QGuiApplicationPrivate::instance()->commitData();
        QCOMPARE(saved, 1);
        QGuiApplicationPrivate::instance()->commitData();
        QCOMPARE(saved, 2);
        QTest::qWait(50);
        QCOMPARE(ended, 0);
    }

    // The application quitting while the window is still open is the session's end too.
    void quittingEndsTheSession() {
        QObject context;
        int ended = 0;
        QVERIFY(watchSession(
            &context, [] {}, [&] { ++ended; }));
        quitTheApplication();
        QCOMPARE(ended, 1);
        quitTheApplication();
        QCOMPARE(ended, 1);
    }
};

QTEST_MAIN(SessionEndTest)
#include "SessionEndTest.moc"
