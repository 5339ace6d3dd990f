#include "CommandLine.h"
#include "clock/RealClock.h"
#include "platform/QtTranslation.h"
#include "platform/SessionEnd.h"
#include "platform/TApplication.h"
#include "platform/WindowSystem.h"
#include "store/DataFiles.h"
#include "ui/Unit1/TForm1.h"
#include "ui/Unit2/TForm2.h"

#include <QStandardPaths>

int main(int argc, char** argv) {
    using namespace pomelk;
    holdSessionSignals();
    if (const auto exitCode = answerCommandLine(argc, argv))
        return *exitCode;
    chooseWindowSystem();
    TApplication app(argc, argv);
    TApplication::setTitle(QStringLiteral("Pomelk"));
    installQtTranslation();

    // Chosen once: the files stay where they are for the whole run. The user's data folder is
    // named after the executable: pomelk on Linux, Pomelk on Windows.
    const DataFiles files =
        chooseDataFiles(QCoreApplication::applicationFilePath(),
                        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    runGuarded([&files] { makeDataFolder(files); });

    TForm1 form1({files, nowLocal});
    TForm2 form2(form1, &form1);
    form1.setSettingsDialog(&form2);

    // A logout must not lose what was typed since the window opened; a window closed by the
    // user has saved already.
    watchSession(
        &form1, [&form1] { form1.FormEndSession(); },
        [&form1] {
            if (form1.isVisible())
                form1.FormEndSession();
            QCoreApplication::exit(0);
        });

    form1.show();
    return TApplication::exec();
}
