// Writes the images of an icon as a C++ source of ARGB pixels (res/IconPixels.h), run when the
// program is built.
//
//   make_icon_pixels OUTPUT.cpp VARIABLE IMAGE.png...
#include <QFile>
#include <QImage>
#include <cstdio>

// Exits with 2 for missing arguments and 1 for a bad image or a failed write. The output is opened
// only after every image has been converted, so a bad image leaves an earlier output untouched.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp VARIABLE IMAGE.png...\n", argv[0]);
        return 2;
    }
    QByteArray source = "// Made by make_icon_pixels from the icon's PNGs; not to be edited.\n"
                        "#include \"res/IconPixels.h\"\n\n"
                        "namespace pomelk {\nnamespace {\n\n";
    QByteArray table = "constexpr IconImage images[] = {\n";
    for (int i = 3; i < argc; ++i) {
        const QImage image =
            QImage(QString::fromLocal8Bit(argv[i])).convertToFormat(QImage::Format_ARGB32);
        // A PNG that cannot be read stays null through the conversion and is caught here.
        // IconImage has one size for both width and height, so the image must be square.
        if (image.isNull() || image.width() != image.height()) {
            std::fprintf(stderr, "%s: no square image\n", argv[i]);
            return 1;
        }
        const QByteArray name = "image" + QByteArray::number(i - 3);
        source += "alignas(16) constexpr std::uint32_t " + name + "[] = {";
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
            // Breaks the line before every eighth pixel, at x = 0, 8, 16; an opaque red pixel
            // comes out as 0xffff0000.
            for (int x = 0; x < image.width(); ++x)
                source += (x % 8 ? " 0x" : "\n    0x") + QByteArray::number(row[x], 16) + ',';
        }
        source += "\n};\n\n";
        table += "    {" + QByteArray::number(image.width()) + ", " + name + "},\n";
    }
    // The extern declaration in the included header gives this const variable external linkage;
    // without it, other sources could not link to it.
    source += table + "};\n\n} // namespace\n\nconst std::span<const IconImage> " + argv[2] +
              "(images);\n\n} // namespace pomelk\n";
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(source) != source.size()) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[1]);
        return 1;
    }
    return 0;
}
