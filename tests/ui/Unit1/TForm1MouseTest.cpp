// The main window's mouse behaviours: which surface takes which click, compact mode and
// dragging, and the arithmetic that keeps the client area in place.
#include "FormFixture.h"
#include "platform/TApplication.h"
#include "support/BoxWatcher.h"
#include "ui/Unit1/CompactMode.h"
#include "ui/Unit1/DisplayLabel.h"
#include "ui/Unit1/Placement.h"
#include "ui/Unit2/TForm2.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

// Lets QTest's data tables carry the struct as a column type; the macro has to stand at global
// scope.
Q_DECLARE_METATYPE(pomelk::RecordedGeometry)

using namespace pomelk;
using namespace pomelk::test;

namespace {

// A point of the cream strip between the labels and the memo.
constexpr QPoint kCream(115, 47);

// In the parent's coordinates, which serve as window coordinates for a direct child of the form.
QPoint centreOf(const QWidget* w) {
    return w->geometry().center();
}

// A surface of the window by name: a child, the memo's square between its scroll bars, or
// the cream strip.
QPoint pointOn(const TForm1& form, const QString& surface) {
    if (surface == u"memo corner") {
        const QRect memo = form.Memo1->geometry();
        // Three pixels in from the memo's frame, counted from its bottom right corner, lies in the
        // square that the scroll bars leave free.
        const int inset = form.Memo1->frameWidth() + 3;
        return memo.bottomRight() - QPoint(inset, inset);
    }
    // An empty name stands for the cream strip; any other has to be the object name of an existing
    // child.
    return surface.isEmpty() ? kCream : centreOf(form.findChild<QWidget*>(surface));
}

} // namespace

// Mouse events go to the form's window handle rather than to a child widget, so Qt itself finds
// what lies under the point, as it does for a real mouse. The window has to be shown first, as the
// handle and the layout depend on it. A slot ending in _data fills the rows for the test of the
// same name.
class TForm1MouseTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TApplication::setTitle(QStringLiteral("Pomelk")); }

    // The recorded numbers are outer height, outer width, client height and client width. For the
    // even frame the side edges are (252 - 236) / 2 = 8 and the bottom counts as 8 too, so the top
    // is 209 - 170 - 8 = 31 and (100, 200) becomes (108, 231).
    void compactModeKeepsTheClientArea_data() {
        QTest::addColumn<QPoint>("bordered");
        QTest::addColumn<RecordedGeometry>("recorded");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QPoint>("compact");

        // A frame of equal left, right and bottom edges, worked out from the sizes alone.
        QTest::newRow("even frame") << QPoint(100, 200) << RecordedGeometry{209, 252, 170, 236}
                                    << QMargins() << QPoint(108, 231);
        // The 15 spare pixels of width floor to 7 for the left edge; the bottom takes the same 7,
        // leaving 30 - 7 = 23 for the top.
        QTest::newRow("odd width difference")
            << QPoint(0, 0) << RecordedGeometry{200, 251, 170, 236} << QMargins() << QPoint(7, 23);
        // Where the window manager reports its frame, its real edges count.
        QTest::newRow("openbox frame") << QPoint(100, 200) << RecordedGeometry{355, 302, 330, 300}
                                       << QMargins(1, 20, 1, 5) << QPoint(101, 220);
        // Outer and client sizes are equal, so the edges are 0 and the corner stays put.
        QTest::newRow("borderless recorded")
            << QPoint(50, 60) << RecordedGeometry{170, 236, 170, 236} << QMargins()
            << QPoint(50, 60);
    }

    void compactModeKeepsTheClientArea() {
        QFETCH(QPoint, bordered);
        QFETCH(RecordedGeometry, recorded);
        QFETCH(QMargins, frame);
        QFETCH(QPoint, compact);
        const QSize clientSize(recorded.iClieW, recorded.iClieH);
        const ModeSwitch in = toCompactMode(bordered, recorded, frame);
        QCOMPARE(in.outerTopLeft, compact);
        QCOMPARE(in.client, QRect(compact, clientSize));
        // The way back has to undo the same edges: 108 - 8 = 100 and 231 - 31 = 200. An edge
        // rounded differently in the two directions would make the window creep with each switch.
        const ModeSwitch out = toBorderedMode(in.outerTopLeft, recorded, frame);
        QCOMPARE(out.outerTopLeft, bordered);
        QCOMPARE(out.client, QRect(compact, clientSize));
    }

    void centringDefaultFloorsHalves() {
        QCOMPARE(centringDefault(1040, 209), 415);
        // Half of 100 - 201 is -50.5. Plain integer division would cut it to -50, so a negative
        // odd difference is what tells flooring from truncation.
        QCOMPARE(centringDefault(100, 201), -51);
        QCOMPARE(centringDefault(1920, 252), 834);
    }

    // The window manager's answer to the size given (rounded down to its steps) gives back the
    // size given; any other size is converted once.
    void storedClientSizeKeepsTheSizeGiven_data() {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QSize>("step");
        QTest::addColumn<QSize>("device");
        QTest::addColumn<QSize>("stored");
        QTest::newRow("100 %") << 1.0 << QSize(1, 1) << QSize(300, 330) << QSize(300, 330);
        // 330 * 1.25 = 412.5 is rounded up to 413, and that answer still stands for the size
        // given.
        QTest::newRow("125 %") << 1.25 << QSize(1, 1) << QSize(375, 413) << QSize(300, 330);
        // 330 * 1.5 = 495 is cut to 494 by the step of 2. Converting it back, 494 / 1.5 = 329.3,
        // would store 329 and lose a pixel without any resizing.
        QTest::newRow("150 %, a step down")
            << 1.5 << QSize(2, 2) << QSize(450, 494) << QSize(300, 330);
        // 300 * 1.75 = 525 drops to 524, while 577.5 rounds to 578, which is on a step already.
        QTest::newRow("175 %, a step down")
            << 1.75 << QSize(2, 2) << QSize(524, 578) << QSize(300, 330);
        // Not the answer to the size given, so it is converted: 452 / 1.5 = 301.3 gives 301 and
        // 492 / 1.5 gives 328.
        QTest::newRow("150 %, resized") << 1.5 << QSize(2, 2) << QSize(452, 492) << QSize(301, 328);
        // Steps round down only, so 496 cannot come from 495 and counts as a resize: 496 / 1.5 =
        // 330.7 gives 331.
        QTest::newRow("150 %, a step up")
            << 1.5 << QSize(2, 2) << QSize(452, 496) << QSize(301, 331);
        // With steps of 1, a single pixel below 375 x 413 is a new size: 374 / 1.25 = 299.2 gives
        // 299.
        QTest::newRow("125 %, no steps")
            << 1.25 << QSize(1, 1) << QSize(374, 412) << QSize(299, 330);
    }
    void storedClientSizeKeepsTheSizeGiven() {
        QFETCH(qreal, scale);
        QFETCH(QSize, step);
        QFETCH(QSize, device);
        QFETCH(QSize, stored);
        QCOMPARE(storedClientSize(QSize(300, 330), device, step, scale), stored);
    }

    void doubleClickOnCreamTogglesCompactMode() {
        FormFixture fx;
        const auto form = fx.makeForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Where the client area lands on a real screen is the real-window tests' business:
        // this platform's frames are make-believe.
        const QRect client = form->geometry();
        QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, kCream);
        QTRY_VERIFY(form->isCompact());
        QVERIFY(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Only the size is compared in compact mode; after the switch back the whole client
        // rectangle has to match.
        QCOMPARE(form->size(), client.size());
        QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, kCream);
        QTRY_VERIFY(!form->isCompact());
        QCOMPARE(form->geometry(), client);
        QVERIFY(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    // The memo's whole rectangle is the memo's, the square between its scroll bars included.
    void doubleClickOnTheMemoCornerIsNoCream() {
        FormFixture fx;
        const auto form = fx.makeForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QPoint corner = pointOn(*form, QStringLiteral("memo corner"));
        QWidget* under = form->childAt(corner);
        // childAt gives the deepest widget, which may be one inside the memo, hence the ancestor
        // check. Ruling out the scroll bars makes sure that the click tests the square between
        // them.
        QVERIFY(under != nullptr && form->Memo1->isAncestorOf(under));
        QVERIFY(!qobject_cast<QScrollBar*>(under));
        QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, corner);
        // Leaves a late mode switch time to show before its absence is checked.
        QTest::qWait(20);
        QVERIFY(!form->isCompact());
    }

    void otherButtonsDoNothing() {
        FormFixture fx;
        const auto form = fx.makeForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QRect before = form->frameGeometry();
        // The gestures that act with the left button, made with the others. The drag of 40 by 30
        // is well past Qt's default drag distance of 10, so a button taken for the left one would
        // move the window.
        for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
            QTest::mouseDClick(form->windowHandle(), button, {}, kCream);
            QTest::mouseDClick(form->windowHandle(), button, {}, centreOf(form->lbl_T));
            QTest::mousePress(form->windowHandle(), button, {}, kCream);
            QTest::mouseMove(form->windowHandle(), kCream + QPoint(40, 30));
            QTest::mouseRelease(form->windowHandle(), button, {}, kCream + QPoint(40, 30));
        }
        QVERIFY(!form->isCompact());
        QCOMPARE(form->frameGeometry(), before);
    }

    void creamAndDisabledLabelsDragEnabledLabelsDoNot_data() {
        QTest::addColumn<QString>("surface");
        QTest::addColumn<bool>("alarmEnabled");
        QTest::addColumn<bool>("drags");
        QTest::newRow("cream") << QString() << false << true;
        QTest::newRow("game time") << QStringLiteral("lbl_T") << false << false;
        QTest::newRow("game time caption") << QStringLiteral("lbl_Tsub") << false << false;
        // With the alarm off its labels are disabled and behave like the cream around them; the
        // "alarm on" row presses the same label and expects no drag.
        QTest::newRow("alarm off") << QStringLiteral("lbl_A") << false << true;
        QTest::newRow("alarm caption off") << QStringLiteral("lbl_Asub") << false << true;
        QTest::newRow("alarm on") << QStringLiteral("lbl_A") << true << false;
        QTest::newRow("memo corner") << QStringLiteral("memo corner") << false << false;
    }

    void creamAndDisabledLabelsDragEnabledLabelsDoNot() {
        QFETCH(QString, surface);
        QFETCH(bool, alarmEnabled);
        QFETCH(bool, drags);
        FormFixture fx;
        if (alarmEnabled)
            QVERIFY(fx.writeSettings({"[System]", "bl_ch_Alarm=1"}));
        const auto form = fx.makeForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QPoint at = pointOn(*form, surface);
        const QPoint start = form->frameGeometry().topLeft();
        QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseMove(form->windowHandle(), at + QPoint(30, 20));
        const QPoint moved = drags ? QPoint(30, 20) : QPoint();
        // Where no drag is expected this passes at once; the wait and second comparison at the end
        // catch a move that comes late.
        QTRY_COMPARE(form->frameGeometry().topLeft(), start + moved);
        // Positions are the window's own: a window that follows the mouse has it at `at`.
        QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, at + QPoint(30, 20) - moved);
        // Once the button is up the window no longer follows the mouse.
        QTest::mouseMove(form->windowHandle(), at + QPoint(60, 60));
        QTest::qWait(20);
        QCOMPARE(form->frameGeometry().topLeft(), start + moved);
    }

    // A press that stays within the drag distance is a click: the window stays. Once the
    // pointer passes it, the window makes up the whole way from the press.
    void dragStartsPastTheDragDistance() {
        FormFixture fx;
        const auto form = fx.makeForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QPoint start = form->frameGeometry().topLeft();
        const int distance = QApplication::startDragDistance();
        QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, kCream);
        // One pixel short of the distance, so still a click.
        QTest::mouseMove(form->windowHandle(), kCream + QPoint(distance - 1, 0));
        QTest::qWait(20);
        QCOMPARE(form->frameGeometry().topLeft(), start);
        // With a drag distance of 10 the way is (30, 10), and the window has to move by all of it,
        // not just by the part beyond the threshold.
        const QPoint way(distance + 20, 10);
        QTest::mouseMove(form->windowHandle(), kCream + way);
        QTRY_COMPARE(form->frameGeometry().topLeft(), start + way);
        // The window has followed the pointer, so the pressed point lies under it again.
        QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, kCream);
    }

    void doubleClickOnLabelsOpensTheDialogOrSwitchesMode_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("alarmEnabled");
        QTest::addColumn<bool>("opensDialog");
        QTest::newRow("game time") << QStringLiteral("lbl_T") << false << true;
        QTest::newRow("game time caption") << QStringLiteral("lbl_Tsub") << false << true;
        QTest::newRow("alarm on") << QStringLiteral("lbl_A") << true << true;
        QTest::newRow("alarm caption on") << QStringLiteral("lbl_Asub") << true << true;
        QTest::newRow("alarm off") << QStringLiteral("lbl_A") << false << false;
        QTest::newRow("alarm caption off") << QStringLiteral("lbl_Asub") << false << false;
    }

    void doubleClickOnLabelsOpensTheDialogOrSwitchesMode() {
        QFETCH(QString, label);
        QFETCH(bool, alarmEnabled);
        QFETCH(bool, opensDialog);
        FormFixture fx;
        if (alarmEnabled)
            QVERIFY(fx.writeSettings({"[System]", "bl_ch_Alarm=1"}));
        const auto form = fx.makeForm();
        // Declared after the form it refers to, so it is destroyed first.
        TForm2 dialog(*form, form.get());
        form->setSettingsDialog(&dialog);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));

        bool dialogOpened = false;
        // Closes the dialog from within the event loop: a modal dialog that runs its own loop
        // would otherwise keep the double click below from returning. The timer repeats because
        // the dialog may not be up at the first turn, and being declared last it is gone before
        // the variables its handler captures.
        QTimer answer;
        connect(&answer, &QTimer::timeout, [&] {
            if (QApplication::activeModalWidget() == &dialog) {
                dialogOpened = true;
                dialog.reject();
            }
        });
        answer.start(5);
        const QPoint at = centreOf(form->findChild<QWidget*>(label));
        QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, at);
        // Waits for either outcome, so that a wrong one fails in the comparisons below instead of
        // timing out here. Those two demand exactly one of them: the dialog without compact mode,
        // or compact mode without the dialog.
        QTRY_COMPARE(dialogOpened || form->isCompact(), true);
        QCOMPARE(dialogOpened, opensDialog);
        QCOMPARE(form->isCompact(), !opensDialog);
    }
};

// Supplies a main that creates the QApplication the widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TForm1MouseTest)
#include "TForm1MouseTest.moc"
