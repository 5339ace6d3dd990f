#include "SessionEnd.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <memory>
#include <utility>

namespace pomelk {
namespace {

// Qt answers a session manager's "die", and on Windows the session's end, with a Quit event,
// on which QApplication closes every window as the user would, with the close's questions
// and boxes that nobody is there to answer. Every quit is taken here instead.
class QuitFilter : public QObject {
public:
    QuitFilter(QObject* parent, std::function<void()> onQuit)
        : QObject(parent), onQuit_(std::move(onQuit)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != qApp || event->type() != QEvent::Quit)
            return false;
        onQuit_();
        return true;
    }

private:
    std::function<void()> onQuit_;
};

} // namespace

bool watchSession(QObject* context, std::function<void()> onSave, std::function<void()> onEnd) {
    auto once = [ended = std::make_shared<bool>(false), onEnd = std::move(onEnd)] {
        if (!std::exchange(*ended, true))
            onEnd();
    };
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, context,
                     [onSave = std::move(onSave)](QSessionManager&) { onSave(); });
    // A quit after the end (Windows announces the session's end before its quit) ends the
    // loop alone.
    qGuiApp->installEventFilter(new QuitFilter(context, [once] {
        once();
        QCoreApplication::exit(0);
    }));
    QObject::connect(qGuiApp, &QCoreApplication::aboutToQuit, context, once);
    return watchSessionSignals(context, once);
}

} // namespace pomelk
