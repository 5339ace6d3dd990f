// The settings file as users have it: the program's own file with a few sections added, 1 KB,
// and a file of 100 KB edited by hand. TMemIniFile loads each and reads the ten settings, as
// start-up does, and loads it, writes the four placement keys and writes it back, as the close
// does; inih parses the same file keeping the ten values, and for the close QSaveFile then
// writes the same bytes, all by turns. Prints the times and the median ratios; no goal.
//
//   ini_scale RUNS
#include "bench/Median.h"
#include "store/SettingsKeys.h"
#include "store/TMemIniFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <ini.h>
#include <strings.h>
#include <vector>

namespace {

using namespace pomelk;

constexpr const char* kKeys[] = {
    "Form1Top2", "Form1Left2", "Form1ClientWidth2", "Form1ClientHeight2", "tSvrStartTime",
    "i_cb_A1",   "i_cb_A2",    "i_cb_A3",           "bl_ch_Alarm",        "bl_ch_Sound"};

// The ten keys as the program writes them.
QByteArray systemSection(const char* header, const char* equals, const char* lineEnd) {
    const char* const values[] = {"412", "842", "300", "330", "1:05:30", "1", "7", "30", "1", "1"};
    QByteArray bytes = QByteArray(header) + lineEnd;
    for (std::size_t k = 0; k < std::size(kKeys); ++k)
        bytes += QByteArray(kKeys[k]) + equals + values[k] + lineEnd;
    return bytes;
}

// The program's file with notes another tool or the user added, in the written form.
QByteArray smallFile() {
    QByteArray bytes = "\xEF\xBB\xBF" + systemSection("[System]", "=", "\r\n") + "\r\n";
    for (int s = 0; bytes.size() < 1024; ++s) {
        bytes += "[Notes" + QByteArray::number(s) + "]\r\n";
        for (int k = 0; k < 8; ++k)
            bytes += "server" + QByteArray::number(k) + "=メンテ明けは時刻を直す\r\n";
        bytes += "\r\n";
    }
    return bytes;
}

// Edited by hand: comments, empty lines, blanks around "=", LF breaks, a lower-case header,
// and the program's section two thirds of the way in.
QByteArray handEditedFile() {
    QByteArray bytes;
    bool systemWritten = false;
    for (int s = 0; bytes.size() < 100 * 1024; ++s) {
        if (!systemWritten && bytes.size() > 2 * 100 * 1024 / 3) {
            bytes += systemSection("[system]", " = ", "\n") + "\n";
            systemWritten = true;
        }
        bytes += "; キャラクター " + QByteArray::number(s) + " の覚え書き\n[Character" +
                 QByteArray::number(s) + "]\n";
        for (int k = 0; k < 12; ++k)
            bytes += "\tnote" + QByteArray::number(k) + " = 午後 7:30 に銀行、 " +
                     QByteArray::number(s * 12 + k) + "\n";
        bytes += "\n";
    }
    return bytes;
}

int keepSystemKey(void* found, const char* section, const char* name, const char*) {
    if (strcasecmp(section, "System") == 0) {
        for (const char* key : kKeys)
            *static_cast<int*>(found) += strcasecmp(name, key) == 0 ? 1 : 0;
    }
    return 1;
}

double ms(const QElapsedTimer& t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

template <typename Op> double timed(Op op) {
    QElapsedTimer t;
    t.start();
    op();
    return ms(t);
}

bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Reads as start-up does; the number of the ten settings that read as they were written.
int readSettings(const QString& path) {
    const TMemIniFile ini(path);
    return (readSetting(ini, settings::Form1Top2, 0) == 412) +
           (readSetting(ini, settings::Form1Left2, 0) == 842) +
           (readSetting(ini, settings::Form1ClientWidth2) == 300) +
           (readSetting(ini, settings::Form1ClientHeight2) == 330) +
           (readSetting(ini, settings::tSvrStartTime) == DateTime::fromTime(1, 5, 30)) +
           (readSetting(ini, settings::i_cb_A1) == 1) + (readSetting(ini, settings::i_cb_A2) == 7) +
           (readSetting(ini, settings::i_cb_A3) == 30) + readSetting(ini, settings::bl_ch_Alarm) +
           readSetting(ini, settings::bl_ch_Sound);
}

void closeSettings(const QString& path) {
    TMemIniFile ini(path);
    writeSetting(ini, settings::Form1Top2, 412);
    writeSetting(ini, settings::Form1Left2, 842);
    writeSetting(ini, settings::Form1ClientWidth2, 300);
    writeSetting(ini, settings::Form1ClientHeight2, 330);
    ini.UpdateFile();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s RUNS\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.ini"));
    const QByteArray nativePath = QFile::encodeName(path);
    std::printf("%-12s %7s | %9s %9s %6s | %10s %9s %6s\n", "file", "bytes", "inih", "ours",
                "ratio", "inih+save", "ours", "ratio");
    std::printf("%-12s %7s | %9s %9s %6s | %10s %9s %6s\n", "", "", "read ms", "read ms", "",
                "close ms", "close ms", "");
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {{"1 KB", smallFile()}, {"hand 100 KB", handEditedFile()}};
    for (const auto& [name, bytes] : files) {
        // Reads are repeated to be measurable; each close starts from the file as it was.
        const int reads = 100;
        std::vector<double> inihRead, ourRead, inihClose, ourClose, readRatios, closeRatios;
        for (int run = 0; run < runs; ++run) {
            if (!write(path, bytes))
                return 1;
            int inihFound = 0;
            const double ref = timed([&] {
                                   for (int i = 0; i < reads; ++i)
                                       ini_parse(nativePath.constData(), keepSystemKey, &inihFound);
                               }) /
                               reads;
            int ourFound = 0;
            const double ours = timed([&] {
                                    for (int i = 0; i < reads; ++i)
                                        ourFound += readSettings(path);
                                }) /
                                reads;
            if (inihFound != 10 * reads || ourFound != 10 * reads) {
                std::fprintf(stderr, "%s: a parser missed a setting\n", name);
                return 1;
            }
            const double refClose = timed([&] {
                ini_parse(nativePath.constData(), keepSystemKey, &inihFound);
                QSaveFile file(path);
                if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
                    !file.commit())
                    std::exit(1);
            });
            const double ourCloseMs = timed([&] { closeSettings(path); });
            inihRead.push_back(ref);
            ourRead.push_back(ours);
            inihClose.push_back(refClose);
            ourClose.push_back(ourCloseMs);
            readRatios.push_back(ref / ours);
            closeRatios.push_back(refClose / ourCloseMs);
        }
        std::printf("%-12s %7lld | %9.3f %9.3f %6.2f | %10.2f %9.2f %6.2f\n", name,
                    static_cast<long long>(bytes.size()), median(inihRead), median(ourRead),
                    median(readRatios), median(inihClose), median(ourClose), median(closeRatios));
    }
    std::printf("read: load and read the ten settings; close: load, write the four placement "
                "keys and write the file back (inih: parse, then QSaveFile writes the same "
                "bytes); ratios: the reference's time over ours, the median of runs by turns\n");
    return 0;
}
