/*
 * Checks the icons that the program hands out against the PNG files they are drawn from. A table
 * gives each icon function a row with its file name and sizes, and one test runs for each row. A
 * second test sets the two icons side by side.
 */
#include "res/Icons.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QTest>

using namespace pomelk;

using IconFunction = QIcon (*)();
// Lets a pointer to an icon function travel through the QVariant-like storage of a test table's
// column.
Q_DECLARE_METATYPE(IconFunction)

class IconsTest : public QObject {
    Q_OBJECT

private slots:
    void holdsEverySizeAsTransparentImages_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<IconFunction>("icon");
        QTest::addColumn<QList<int>>("sizes");
        // The cast turns the function's name into the column's exact type, which Qt Test checks
        // when the row is filled.
        QTest::newRow("app") << QStringLiteral("app") << IconFunction(appIcon)
                             << QList<int>{16, 24, 32, 48, 64, 72, 80, 96, 128, 256};
        QTest::newRow("dialog") << QStringLiteral("dialog") << IconFunction(dialogIcon)
                                << QList<int>{16, 32, 48, 256};
    }

    void holdsEverySizeAsTransparentImages() {
        QFETCH(QString, name);
        QFETCH(IconFunction, icon);
        QFETCH(QList<int>, sizes);

        QList<QSize> expected;
        for (const int size : sizes) {
            expected.append(QSize(size, size));
        }
        // Lists compare equal only in the same order, so a row must name its sizes in the order
        // the icon reports them.
        QCOMPARE(icon().availableSizes(), expected);

        for (const int size : sizes) {
            const QImage image(QStringLiteral(POMELK_ICONS_DIR "/%1-%2.png").arg(name).arg(size));
            // An image that failed to load has size 0x0 and ends the test here, before any pixel
            // is read.
            QCOMPARE(image.size(), QSize(size, size));
            QCOMPARE(image.format(), QImage::Format_ARGB32);
            // Clear corners around a drawn centre.
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(image.pixel(size - 1, 0)), 0);
            QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
            // The icon hands out the image drawn for the size, not a scaled neighbour.
            const auto premultiplied = QImage::Format_ARGB32_Premultiplied;
            // Pixmaps may hold premultiplied colours, which lose what a clear pixel's colour was;
            // both sides are converted so that only visible differences count.
            QCOMPARE(icon().pixmap(size).toImage().convertToFormat(premultiplied),
                     image.convertToFormat(premultiplied));
        }
    }

    void dialogIconDiffersFromTheApplicationIcon() {
        // Both tables list 48, so each image is one drawn for that size.
        const QImage app = appIcon().pixmap(48).toImage();
        const QImage dialog = dialogIcon().pixmap(48).toImage();
        // A null image would differ from any drawn one, so the comparison below says something
        // only once this holds.
        QVERIFY(!app.isNull());
        QVERIFY(app != dialog);
    }
};

QTEST_MAIN(IconsTest)
#include "IconsTest.moc"
