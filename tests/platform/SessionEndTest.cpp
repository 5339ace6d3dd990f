// The session asking the program to save or to end, as Qt announces it.
#include "platform/SessionEnd.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <private/qguiapplication_p.h>
#include <qpa/qwindowsysteminterface.h>

using namespace pomelk;

namespace {

// Runs the application's event loop and quits it, as the session manager's end makes Qt do.
void quitTheApplication() {
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

// Watches the session with context, counting its ends; each end ends the event loop, as the
// program's own does.
bool watchEnds(QObject* context, int& ended) {
    return watchSession(
        context, [] {},
        [&ended] {
            ++ended;
            QCoreApplication::exit(0);
        });
}

// A window that counts the closes it is asked for.
class CountingWindow : public QWidget {
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override {
        ++closes;
        event->accept();
    }
};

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
        QVERIFY(watchEnds(&context, ended));
        quitTheApplication();
        QCOMPARE(ended, 1);
        quitTheApplication();
        QCOMPARE(ended, 1);
    }

    // The session's end closes no window, whose close could ask what nobody is there to
    // answer: it saves and ends the program instead. A session manager's "die" comes as Qt's
    // session client hands it on; Windows ends the session as Qt announces it there, with the
    // application's aboutToQuit first and then its quit.
    void theSessionsEndClosesNoWindow_data() {
        QTest::addColumn<bool>("windows");
        QTest::newRow("a session manager's die") << false;
        QTest::newRow("Windows' end of the session") << true;
    }

    void theSessionsEndClosesNoWindow() {
        QFETCH(bool, windows);
        CountingWindow window;
        window.show();
        int ended = 0;
        QVERIFY(watchEnds(&window, ended));
        QTimer::singleShot(0, qApp, [windows] {
            if (!windows) {
                QWindowSystemInterface::handleApplicationTermination<
                    QWindowSystemInterface::SynchronousDelivery>();
                return;
            }
            QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
            QCoreApplication::quit();
        });
        QCoreApplication::exec();
        QCOMPARE(ended, 1);
        QCOMPARE(window.closes, 0);
    }
};

QTEST_MAIN(SessionEndTest)
#include "SessionEndTest.moc"
