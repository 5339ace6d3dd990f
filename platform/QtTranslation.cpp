/*
 * Chooses the folder that holds Qt's translations and installs the Japanese one for the whole
 * application, which must already exist.
 */
#include "QtTranslation.h"

#include "Logging.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace pomelk {

void installQtTranslation() {
    // The application owns the translator, since installTranslator does not take it over.
    auto* translator = new QTranslator(QCoreApplication::instance());
    // A program with Qt linked in (the Windows build) carries the translation itself.
    const QString carried = QStringLiteral(":/qt/translations");
    const QString folder = QFileInfo::exists(carried)
                               ? carried
                               : QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The locale is fixed, whatever the system's is; load also tries shorter names, so
    // qtbase_ja.qm is found for ja_JP.
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"), folder)) {
        qCWarning(lcPomelk, "Qt's Japanese translation (qtbase_ja.qm) is not in %s",
                  qUtf8Printable(folder));
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
}

} // namespace pomelk
