#include "ui/Unit2/TForm2.h"

#include <QScreen>
#include <algorithm>

namespace pomelk {

namespace {

// "00", "01", ... up to count - 1.
QStringList twoDigitItems(int count) {
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return items;
}

QMargins frameMargins(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

} // namespace

TForm2::TForm2(ClockState& form1State, QWidget* parent) : QDialog(parent), form1_(form1State) {}

const TForm2::Controls& TForm2::controls() const {
    if (!controls_)
        qFatal("TForm2: its controls are asked for before it was first shown");
    return *controls_;
}

void TForm2::makeControls() {
    if (controls_)
        return;
    controls_ = layOutControls();
    const Controls& c = *controls_;
    // toggled also fires when FormShow changes the tick from code, as the click handler must.
    connect(c.ch_Alarm, &QCheckBox::toggled, this, [this, &c] { ch_AlarmClick(c.ch_Alarm); });
    for (QPushButton* confirm : {c.btn_OKA, c.btn_OKT}) {
        connect(confirm, &QPushButton::clicked, this, [this, confirm] {
            btn_OKAClick(confirm);
            done(mrOk);
        });
    }
    for (QPushButton* cancel : {c.btn_CanA, c.btn_CanT})
        connect(cancel, &QPushButton::clicked, this, &TForm2::reject);
    FormCreate(this);
}

int TForm2::ShowModal() {
    makeControls();
    FormShow(this);
    if (!placed_) {
        centreOnMainWindow();
        controls_->cb_T1->setFocus();
        placed_ = true;
    }
    return exec();
}

void TForm2::AlarmEnabelSet(Bool4 bl) {
    const Controls& c = controls();
    for (QWidget* control :
         std::initializer_list<QWidget*>{c.cb_A1, c.cb_A2, c.cb_A3, c.ch_Sound, c.lbl_SoundMes})
        control->setEnabled(bl != kFalse4);
}

void TForm2::FormCreate(QObject* /*Sender*/) {
    const QStringList halfDays{QStringLiteral("午前"), QStringLiteral("午後")};
    const QStringList hours = twoDigitItems(12);
    const QStringList minutes = twoDigitItems(60);
    const Controls& c = controls();
    c.cb_T1->addItems(halfDays);
    c.cb_T2->addItems(hours);
    c.cb_T3->addItems(minutes);
    c.cb_A1->addItems(halfDays);
    c.cb_A2->addItems(hours);
    c.cb_A3->addItems(minutes);
}

void TForm2::FormShow(QObject* /*Sender*/) {
    // Changing the flags of a window that already has them would re-create it for nothing.
    if (!windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        setWindowFlag(Qt::WindowStaysOnTopHint);
    // An index the list does not hold leaves it empty (currentIndex -1).
    const Controls& c = controls();
    c.cb_T1->setCurrentIndex(form1_.i_cb_T1);
    c.cb_T2->setCurrentIndex(form1_.i_cb_T2);
    c.cb_T3->setCurrentIndex(form1_.i_cb_T3);
    c.cb_A1->setCurrentIndex(form1_.i_cb_A1);
    c.cb_A2->setCurrentIndex(form1_.i_cb_A2);
    c.cb_A3->setCurrentIndex(form1_.i_cb_A3);
    c.ch_Alarm->setChecked(form1_.bl_ch_Alarm != kFalse4);
    c.ch_Sound->setChecked(form1_.bl_ch_Sound != kFalse4);
    AlarmEnabelSet(toBool4(c.ch_Alarm->isChecked()));
}

// Both confirm buttons come here; the last letter of the button's name tells the sides apart.
void TForm2::btn_OKAClick(QObject* Sender) {
    form1_.bl_TorA_isT = toBool4(Sender->objectName().endsWith(u'T'));
}

void TForm2::ch_AlarmClick(QObject* /*Sender*/) {
    AlarmEnabelSet(toBool4(controls().ch_Alarm->isChecked()));
}

void TForm2::reject() {
    done(mrCancel);
}

void TForm2::setVisible(bool visible) {
    if (visible)
        makeControls();
    QDialog::setVisible(visible);
}

// Half the difference of the outer sizes from the main window's corner, but never left of or
// above the desktop. Without a main window the screen stands in for it.
void TForm2::centreOnMainWindow() {
    const QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect anchor = main ? main->frameGeometry() : screen()->geometry();
    // The dialog has no frame before it is first shown; the main window's frame, drawn by the
    // same window manager, stands in for it.
    const QMargins frame = main ? frameMargins(*main) : QMargins();
    const QSize outer = size().grownBy(frame);
    const QRect desktop = screen()->virtualGeometry();
    // Not yet shown, so move() places the outer corner once the frame is known.
    move(std::max(anchor.left() + (anchor.width() - outer.width()) / 2, desktop.left()),
         std::max(anchor.top() + (anchor.height() - outer.height()) / 2, desktop.top()));
}

} // namespace pomelk
