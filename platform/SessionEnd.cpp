#include "SessionEnd.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <memory>
#include <utility>

namespace pomelk {

bool watchSession(QObject* context, std::function<void()> onSave, std::function<void()> onEnd) {
    auto once = [ended = std::make_shared<bool>(false), onEnd = std::move(onEnd)] {
        if (!std::exchange(*ended, true))
            onEnd();
    };
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, context,
                     [onSave = std::move(onSave)](QSessionManager&) { onSave(); });
    QObject::connect(qGuiApp, &QCoreApplication::aboutToQuit, context, once);
    return watchSessionSignals(context, once);
}

} // namespace pomelk
