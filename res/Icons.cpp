#include "Icons.h"

#include <initializer_list>

namespace pomelk {

namespace {

QIcon iconFromImages(const QString& name, std::initializer_list<int> sizes) {
    QIcon icon;
    for (const int size : sizes) {
        icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(name).arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace

QIcon appIcon() {
    return iconFromImages(QStringLiteral("app"), {16, 24, 32, 48, 64, 72, 80, 96, 128, 256});
}

QIcon dialogIcon() {
    return iconFromImages(QStringLiteral("dialog"), {16, 32, 48, 256});
}

} // namespace pomelk
