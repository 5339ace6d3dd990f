/*
 * Decides from the arguments alone whether the program goes on to its window or ends with a
 * printed answer. A first parse needs no application object, so a normal start leaves none behind
 * to clash with the TApplication that main creates next. Only a line that needs an answer gets a
 * QCoreApplication and a second parse of the same list. Both passes take their options from one
 * function, so they judge a line alike.
 */
#include "CommandLine.h"

#include "platform/QtTranslation.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace pomelk {
namespace {

// Qt's own options, read by the application object: those that take a value, then the others.
constexpr const char* kQtValueOptions[] = {"platform",        "platformpluginpath",
                                           "platformtheme",   "plugin",
                                           "qwindowgeometry", "qwindowicon",
                                           "qwindowtitle",    "session",
                                           "display",         "geometry",
                                           "style",           "stylesheet",
                                           "qmljsdebugger",   "name",
                                           "title",           "icon",
                                           "visual"};
constexpr const char* kQtSwitches[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

struct Options {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("このヘルプを表示して終了します。")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("バージョンを表示して終了します。")};
};

void describe(QCommandLineParser& parser, const Options& options) {
    // Qt's options are spelt with one dash.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("UO のゲーム内時刻を表示する時計（アラーム・メモ付き）"));
    parser.addOption(options.help);
    parser.addOption(options.version);
    // The value name makes the parser take the next word as the option's value: in "-platform
    // xcb", xcb is then no positional argument, which would keep the clock from starting.
    for (const char* name : kQtValueOptions) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    // Without a value name the option takes no word: "-sync foo" leaves foo as a positional
    // argument.
    for (const char* name : kQtSwitches) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// The clock starts when the line holds nothing but Qt's own options.
bool startsTheClock(const QStringList& arguments) {
    QCommandLineParser parser;
    const Options options;
    describe(parser, options);
    // parse returns false for an unknown option or a missing value, and isSet is meaningful only
    // after it has run.
    return parser.parse(arguments) && !parser.isSet(options.help) &&
           !parser.isSet(options.version) && parser.positionalArguments().isEmpty();
}

} // namespace

std::optional<int> answerCommandLine(int& argc, char** argv) {
    // Copied before any application object exists, since Qt's constructor may remove options it
    // recognises from argc and argv.
    const QStringList arguments = argumentsOf(argc, argv);
    if (startsTheClock(arguments))
        return std::nullopt;

    // Only an answer needs Qt's texts, and no display.
    const QCoreApplication core(argc, argv);
    installQtTranslation();
    QCommandLineParser parser;
    const Options options;
    describe(parser, options);
    // Tested first, so a line with both --help and an unknown option gets the error, not the help.
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(parser.errorText()));
        return EXIT_FAILURE;
    }
    if (parser.isSet(options.help)) {
        std::fputs(qUtf8Printable(parser.helpText()), stdout);
        return EXIT_SUCCESS;
    }
    if (parser.isSet(options.version)) {
        std::printf("pomelk %s\n", POMELK_VERSION);
        return EXIT_SUCCESS;
    }
    // Only positional arguments can have led here: "pomelk a b" names "a b" in the message and
    // fails.
    std::fprintf(stderr, "%s\n",
                 qUtf8Printable(QStringLiteral("引数は受け付けません: %1")
                                    .arg(parser.positionalArguments().join(u' '))));
    return EXIT_FAILURE;
}

} // namespace pomelk
