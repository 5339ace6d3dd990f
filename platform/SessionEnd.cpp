#include "SessionEnd.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <memory>
#include <utility>

namespace pomelk {
namespace {

// Qt answers a session manager's "die", and on Windows the session's end, with a Quit event,
// on which QApplication closes every window as the user would, with the close's questions
// and boxes that nobody is there to answer. The first quit is taken here instead.
class QuitFilter : public QObject {
public:
    QuitFilter(QObject* parent, std::function<bool()> onQuit)
        : QObject(parent), onQuit_(std::move(onQuit)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return watched == qApp && event->type() == QEvent::Quit && onQuit_();
    }

private:
    std::function<bool()> onQuit_;
};

} // namespace

bool watchSession(QObject* context, std::function<void()> onSave, std::function<void()> onEnd) {
    const auto ended = std::make_shared<bool>(false);
    auto once = [ended, onEnd = std::move(onEnd)] {
        if (!std::exchange(*ended, true))
            onEnd();
    };
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, context,
                     [onSave = std::move(onSave)](QSessionManager&) { onSave(); });
    qGuiApp->installEventFilter(new QuitFilter(context, [ended, once] {
        if (*ended)
            return false;
        once();
        return true;
    }));
    // Windows announces the session's end so, before its quit.
    QObject::connect(qGuiApp, &QCoreApplication::aboutToQuit, context, once);
    return watchSessionSignals(context, once);
}

} // namespace pomelk
