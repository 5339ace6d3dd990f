// An error shown in the error box is also logged under the program's logging category.
#include "platform/Logging.h"
#include "platform/MessageBoxes.h"
#include "platform/TApplication.h"
#include "support/BoxWatcher.h"

#include <QTest>

using namespace pomelk;
using namespace pomelk::test;

namespace {

struct Logged {
    QtMsgType type;
    QString text;
};

QList<Logged>& logged() {
    static QList<Logged> messages;
    return messages;
}

// Only the program's own messages: the offscreen platform logs its own complaints.
void record(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (qstrcmp(context.category, "pomelk") == 0)
        logged().append({type, text});
}

} // namespace

class ErrorLogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TApplication::setTitle(QStringLiteral("Pomelk")); }

    void errorBoxLogsItsError() {
        const BoxWatcher watcher;
        logged().clear();
        const QtMessageHandler previous = qInstallMessageHandler(record);
        ShowErrorBox(QStringLiteral("ストリームへの書き込みエラー"));
        ShowMessage(QStringLiteral("お時間ですよ！")); // not an error: not logged
        qInstallMessageHandler(previous);
        QCOMPARE(watcher.boxes().size(), 2);
        QCOMPARE(logged().size(), 1);
        QCOMPARE(logged()[0].type, QtWarningMsg);
        QCOMPARE(logged()[0].text, QStringLiteral("ストリームへの書き込みエラー"));
    }
};

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    ErrorLogTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "ErrorLogTest.moc"
