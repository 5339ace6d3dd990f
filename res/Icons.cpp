#include "Icons.h"

#include "IconPixels.h"

#include <QImage>
#include <QPixmap>

namespace pomelk {

namespace {

// The pixmaps share the pixels built into the program, which are never copied or decoded.
QIcon iconOf(std::span<const IconImage> images) {
    QIcon icon;
    for (const IconImage& image : images) {
        const QImage pixels(reinterpret_cast<const uchar*>(image.pixels), image.size, image.size,
                            image.size * 4, QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(pixels, Qt::NoOpaqueDetection));
    }
    return icon;
}

} // namespace

QIcon appIcon() {
    return iconOf(appIconImages);
}

QIcon dialogIcon() {
    return iconOf(dialogIconImages);
}

} // namespace pomelk
