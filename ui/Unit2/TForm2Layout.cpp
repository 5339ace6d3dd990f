// The dialog's fixed layout: every control at its pixel place, in the order they are created.

#include "res/Icons.h"
#include "ui/Fonts.h"
#include "ui/Unit2/TForm2.h"

namespace pomelk {

namespace {

template <typename Widget> Widget* named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// Labels size themselves to their text, but no wider than the width they were laid out with:
// the stand-in font sets kana a full em wide where Meiryo UI sets them narrower, which would
// run the warning on the time side past the separator. Such a label is condensed to fit.
QLabel* textLabel(QWidget* parent, const QString& name, QRect laidOut, const QString& text,
                  QFont font) {
    auto* label = named(new QLabel(text, parent), name);
    label->move(laidOut.topLeft());
    label->setFont(font);
    label->adjustSize();
    // Condensing narrows the text nearly in proportion; the loop takes up the rounding.
    for (int stretch = 100 * laidOut.width() / label->width();
         label->width() > laidOut.width() && stretch >= 50; --stretch) {
        font.setStretch(stretch);
        label->setFont(font);
        label->adjustSize();
    }
    return label;
}

// A screen reader names a list by its side and part, as a sighted user reads them off the
// titles above. Qt's bridge to the Linux screen readers names a list by its value and leaves
// its name to the "labelled by" relation, which a hidden label of the same text provides.
QComboBox* dropDownList(QWidget* parent, const QString& name, QPoint pos,
                        const QString& accessibleName) {
    auto* list = named(new QComboBox(parent), name);
    list->setGeometry(QRect(pos, QSize(65, 28)));
    list->setAccessibleName(accessibleName);
    auto* label = new QLabel(accessibleName, parent);
    label->hide();
    label->setBuddy(list);
    return list;
}

// Tab passes the buttons by, but a press of the mouse focuses one, as anywhere else. Enter and
// Escape are routed to them by the dialog itself, so Qt's default-button rules stay out of
// the way. Each side has a "設定" and a "キャンセル" button: the accessible name says which
// side's it is.
QPushButton* button(QWidget* parent, const QString& name, int left, const QString& text,
                    const QString& accessibleName) {
    auto* pushButton = named(new QPushButton(text, parent), name);
    pushButton->setAccessibleName(accessibleName);
    pushButton->setGeometry(left, 145, 75, 30);
    pushButton->setFocusPolicy(Qt::ClickFocus);
    pushButton->setAutoDefault(false);
    return pushButton;
}

QCheckBox* checkBox(QWidget* parent, const QString& name, QRect geometry, const QString& text) {
    auto* box = named(new QCheckBox(text, parent), name);
    box->setGeometry(geometry);
    return box;
}

} // namespace

TForm2::Controls TForm2::layOutControls() {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("時刻とアラームの設定"));
    setWindowIcon(dialogIcon());
    setFixedSize(468, 183);
    setFont(uiFont(16));
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);

    Controls c{};
    const QFont title = uiFont(16, true);
    const QFont note = uiFont(13);
    c.Label3 = textLabel(this, QStringLiteral("Label3"), {8, 8, 105, 20},
                         QStringLiteral("UO時刻の設定"), title);
    c.lbl_SoundMes = textLabel(this, QStringLiteral("lbl_SoundMes"), {251, 108, 189, 17},
                               QStringLiteral("AlarmSound.mp3が再生されます"), note);
    c.Label2 = textLabel(this, QStringLiteral("Label2"), {233, 8, 85, 20},
                         QStringLiteral("アラーム設定"), title);
    c.Label1 = textLabel(this, QStringLiteral("Label1"), {8, 68, 203, 17},
                         QStringLiteral("UO時刻はラグ、巻き戻り、毎朝のメンテ"), note);
    c.Label4 = textLabel(this, QStringLiteral("Label4"), {8, 91, 214, 17},
                         QStringLiteral("によりズレます。こまめな修正が必要です。"), note);

    // The grey bar between the two sides.
    c.Label5 = named(new QLabel(this), QStringLiteral("Label5"));
    c.Label5->setGeometry(225, 0, 2, 183);
    c.Label5->setAutoFillBackground(true);
    QPalette grey = c.Label5->palette();
    grey.setColor(QPalette::Window, QColor(160, 160, 164));
    c.Label5->setPalette(grey);

    c.cb_T1 =
        dropDownList(this, QStringLiteral("cb_T1"), {8, 34}, QStringLiteral("UO時刻の午前・午後"));
    c.cb_T2 = dropDownList(this, QStringLiteral("cb_T2"), {79, 34}, QStringLiteral("UO時刻の時"));
    c.cb_T3 = dropDownList(this, QStringLiteral("cb_T3"), {150, 34}, QStringLiteral("UO時刻の分"));
    c.cb_A1 = dropDownList(this, QStringLiteral("cb_A1"), {251, 57},
                           QStringLiteral("アラームの午前・午後"));
    c.cb_A2 =
        dropDownList(this, QStringLiteral("cb_A2"), {322, 57}, QStringLiteral("アラームの時"));
    c.cb_A3 =
        dropDownList(this, QStringLiteral("cb_A3"), {393, 57}, QStringLiteral("アラームの分"));
    c.btn_OKA = button(this, QStringLiteral("btn_OKA"), 384, QStringLiteral("設定"),
                       QStringLiteral("アラームを設定"));
    c.btn_CanA = button(this, QStringLiteral("btn_CanA"), 303, QStringLiteral("キャンセル"),
                        QStringLiteral("アラームの設定をキャンセル"));
    c.ch_Alarm = checkBox(this, QStringLiteral("ch_Alarm"), {233, 34, 126, 17},
                          QStringLiteral("アラーム有効"));
    c.ch_Sound =
        checkBox(this, QStringLiteral("ch_Sound"), {251, 91, 97, 17}, QStringLiteral("音を鳴らす"));
    c.btn_OKT = button(this, QStringLiteral("btn_OKT"), 140, QStringLiteral("設定"),
                       QStringLiteral("UO時刻を設定"));
    c.btn_CanT = button(this, QStringLiteral("btn_CanT"), 59, QStringLiteral("キャンセル"),
                        QStringLiteral("UO時刻の設定をキャンセル"));

    // Tab cycles the lists, then the check boxes; Qt passes over disabled ones by itself.
    QWidget* const order[] = {c.cb_T1, c.cb_T2, c.cb_T3,    c.cb_A1,
                              c.cb_A2, c.cb_A3, c.ch_Alarm, c.ch_Sound};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    return c;
}

} // namespace pomelk
