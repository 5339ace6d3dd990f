#include "TForm1.h"

#include "platform/TApplication.h"
#include "platform/TMediaPlayer.h"
#include "platform/WindowSystem.h"
#include "res/Icons.h"
#include "store/RegionalTime.h"
#include "ui/Fonts.h"
#include "ui/ReadableText.h"
#include "ui/Unit1/DisplayLabel.h"
#include "ui/Unit1/MemoEdit.h"

#include <QLocale>
#include <QResizeEvent>
#include <QWindow>

namespace pomelk {
namespace {

const QString kDesignTime = QStringLiteral("午前 00:00");

} // namespace

TForm1::TForm1(FormContext context, QWidget* parent)
    : QWidget(parent), context_(std::move(context)), gameClock_(*this, context_.elapsed()),
      memoFile_(context_.files.memoPath) {
    setWindowTitle(QStringLiteral("Pomelk ver.1.10"));
    setWindowIcon(appIcon());
    setWindowFlag(Qt::WindowStaysOnTopHint);
    QPalette cream = palette();
    cream.setColor(QPalette::Window, QColor(255, 251, 240));
    setPalette(cream);
    setAutoFillBackground(true);
    setFont(uiFont(13));
    resize(236, 170);
    layOutControls();

    MediaPlayer1 = new TMediaPlayer(this);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(context_.tickIntervalMs);
    // Queued: a box opened by a tick then runs its loop outside the timer's own event, and Qt
    // delivers no timer event again while that event is still being handled, which would stop
    // the game time for as long as the alarm box stays open.
    connect(
        Timer1, &QTimer::timeout, this, [this] { runGuarded([this] { Timer1Timer(); }); },
        Qt::QueuedConnection);
    Timer1->start();
    TApplication::claimMainForm(this);
    keepSizeAcrossScales(this);
    clientHoldCheck_ = new QTimer(this);
    clientHoldCheck_->setInterval(20);
    connect(clientHoldCheck_, &QTimer::timeout, this, &TForm1::stepModeSwitch);

    memoTimer = new QTimer(this);
    memoTimer->setSingleShot(true);
    memoTimer->setInterval(2000);
    connect(memoTimer, &QTimer::timeout, this, &TForm1::memoTimerFired);
    // A load blocks the signal: only edits are changes for the file.
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TForm1::memoChanged);

    runGuarded([this] { FormCreate(); });
}

TForm1::~TForm1() = default;

void TForm1::layOutControls() {
    const QFont timeFont = uiFont(19, true);
    lbl_T = new DisplayLabel(QStringLiteral("lbl_T"), kDesignTime, this);
    lbl_A = new DisplayLabel(QStringLiteral("lbl_A"), kDesignTime, this);
    lbl_Tsub = new DisplayLabel(QStringLiteral("lbl_Tsub"), QStringLiteral("現在の時刻"), this);
    lbl_Asub = new DisplayLabel(QStringLiteral("lbl_Asub"), QStringLiteral("アラーム"), this);
    lbl_T->setFont(timeFont);
    lbl_A->setFont(timeFont);
    lbl_T->move(4, 3);
    lbl_A->move(124, 3);
    lbl_Tsub->move(20, 25);
    lbl_Asub->move(156, 25);
    for (DisplayLabel* label : {lbl_T, lbl_A, lbl_Tsub, lbl_Asub}) {
        label->adjustSize();
        connect(label, &DisplayLabel::doubleClicked, this,
                [this] { runGuarded([this] { lbl_TDblClick(); }); });
    }

    Memo1 = new MemoEdit(this);
    Memo1->setGeometry(4, 56, 228, 110);
    keepLabelsReadable();
}

// The labels stand on the cream, which stays whatever the desktop's colours: a dark theme's
// text would vanish on it. Only their text colour is their own; all else follows the window.
void TForm1::keepLabelsReadable() {
    if (lbl_T == nullptr)
        return;
    const QPalette desktop = palette();
    const TextColours colours =
        readableTextColours({desktop.color(QPalette::Active, QPalette::WindowText),
                             desktop.color(QPalette::Inactive, QPalette::WindowText),
                             desktop.color(QPalette::Disabled, QPalette::WindowText)},
                            desktop.color(QPalette::Active, QPalette::Window));
    QPalette text;
    text.setColor(QPalette::Active, QPalette::WindowText, colours.active);
    text.setColor(QPalette::Inactive, QPalette::WindowText, colours.inactive);
    text.setColor(QPalette::Disabled, QPalette::WindowText, colours.disabled);
    for (DisplayLabel* label : {lbl_T, lbl_A, lbl_Tsub, lbl_Asub})
        label->setPalette(text);
}

void TForm1::setStayOnTop(bool onTop) {
    setWindowFlagLive(this, Qt::WindowStaysOnTopHint, onTop);
}

void TForm1::setAlarmLabelsEnabled(bool enabled) {
    lbl_Asub->setEnabled(enabled);
    lbl_A->setEnabled(enabled);
}

void TForm1::CalcT1T2T3() {
    gameClock_.setFromRealTime(context_.now(), context_.elapsed());
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The memo keeps its margins of 4 at the sides and the bottom and 56 at the top.
    Memo1->setGeometry(4, 56, width() - 8, height() - 60);
    keepClientAreaHeld();
    FormResize();
}

void TForm1::FormResize() {
    if (blDoubleClick != 0)
        return;
    const QRect outer = outerGeometry();
    iFormH = outer.height();
    iFormW = outer.width();
    iClieH = height();
    iClieW = width();
}

// On a scaled screen Qt tells X11 window managers the steps in which to size the window and
// with them a base size, its window's own, which is -1 by -1 unless set there: fluxbox then
// makes the window 65535 pixels square. The widget's base size (none) never reaches the window
// while no size constraint is set, so it is given here, before the window is mapped.
void TForm1::showEvent(QShowEvent* event) {
    windowHandle()->setBaseSize(QSize(0, 0));
    QWidget::showEvent(event);
}

QRect TForm1::outerGeometry() const {
    return geometry().marginsAdded(frameExtents(this));
}

void TForm1::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::LocaleChange:
        setCurrentRegionalTime(RegionalTime::fromLocale(QLocale::system()));
        break;
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
    case QEvent::StyleChange:
        keepLabelsReadable();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

} // namespace pomelk
