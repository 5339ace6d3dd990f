// Qt's own texts in Japanese, as the program loads them, and the boxes' button left as it is.
#include "platform/MessageBoxes.h"
#include "platform/QtTranslation.h"
#include "platform/TApplication.h"
#include "support/BoxWatcher.h"
#include "ui/Unit1/FormFixture.h"

#include <QAbstractButton>
#include <QMenu>
#include <QTest>

using namespace pomelk;
using namespace pomelk::test;

// Both tests run with the translation installed, so the menu shows that it takes effect and the
// boxes show that their button is exempt from it.
class QtTranslationTest : public QObject {
    Q_OBJECT
private slots:
    // QTest runs this once before the tests, so the translation is in place before the menu and
    // boxes are created.
    void initTestCase() {
        TApplication::setTitle(QStringLiteral("Pomelk"));
        installQtTranslation();
    }

    void memoContextMenuIsJapanese() {
        FormFixture fx;
        const auto form = fx.makeForm();
        // The caller owns the menu; declared after the form, it is destroyed first.
        const std::unique_ptr<QMenu> menu(form->Memo1->createStandardContextMenu());
        QStringList texts;
        // Qt can put the shortcut after a tab in an action's text; only the part before it is
        // compared.
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator())
                texts.append(action->text().section(u'\t', 0, 0));
        }
        QCOMPARE(texts, (QStringList{QStringLiteral("元に戻す(&U)"), QStringLiteral("やり直す(&R)"),
                                     QStringLiteral("切り取り(&T)"), QStringLiteral("コピー(&C)"),
                                     QStringLiteral("貼り付け(&P)"), QStringLiteral("削除"),
                                     QStringLiteral("すべてを選択")}));
    }

    void boxesKeepTheirOkButton() {
        QStringList buttons;
        // The button has to be read while the box is open, as the box is the active modal widget
        // only then.
        BoxWatcher watcher([&buttons] {
            const auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            buttons.append(box->button(QMessageBox::Ok)->text());
        });
        ShowMessage(QStringLiteral("お時間ですよ！"));
        ShowErrorBox(QStringLiteral("ストリームへの書き込みエラー"));
        QCOMPARE(buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("OK")}));
    }
};

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    QtTranslationTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "QtTranslationTest.moc"
