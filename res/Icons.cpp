#include "Icons.h"

#include "IconPixels.h"

#include <QImage>
#include <QPixmap>

namespace pomelk {

namespace {

// The pixmaps share the pixels built into the program, kept in the form the window manager
// is given them in, so that they are neither copied nor converted on the way.
QIcon iconOf(std::span<const IconImage> images) {
    QIcon icon;
    for (const IconImage& image : images) {
        const QImage pixels(reinterpret_cast<const uchar*>(image.pixels), image.size, image.size,
                            image.size * 4, QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(pixels, Qt::NoFormatConversion));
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
