// Settings file at scale: a generated file of 10,000 keys per MB is loaded, every key read
// and the file written back by TMemIniFile, against inih parsing the same file and reading
// every value, and QSaveFile writing the same bytes, all by turns. Prints the throughputs,
// their median ratios, where our time goes, and a goal line for each size.
//
//   ini_scale RUNS MB...    (e.g. ini_scale 5 1 10 50)
#include "bench/Goal.h"
#include "bench/Median.h"
#include "store/TMemIniFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ini.h>
#include <string>
#include <vector>

namespace {

using namespace pomelk;

constexpr int kKeysPerMb = 10'000;
constexpr int kKeysPerSection = 100;

struct Key {
    QString section;
    QString name;
};

struct Generated {
    QByteArray bytes;
    std::vector<Key> keys;
    long long sum = 0;
};

// Sections of a hundred keys; key names of mixed length, partly Japanese, and values of
// mixed width, in the form our own writer gives, so that the rewrite leaves the file as it
// was.
Generated generate(int keyCount) {
    Generated g;
    g.bytes = "\xEF\xBB\xBF";
    std::uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    QString section;
    for (int k = 0; k < keyCount; ++k) {
        if (k % kKeysPerSection == 0) {
            if (k > 0)
                g.bytes += "\r\n";
            section = QStringLiteral("ウィンドウ%1 Window").arg(k / kKeysPerSection);
            g.bytes += '[' + section.toUtf8() + "]\r\n";
        }
        const QString name =
            QStringLiteral("Key%1_メインウィンドウの位置と大きさ_Form1ClientWidth2_Pomelk_%2")
                .arg(k, 7, 10, QLatin1Char('0'))
                .arg(QStringLiteral("AlarmSoundVolumeLevel").left(next() % 22));
        const auto value = static_cast<std::int32_t>(next());
        g.bytes += name.toUtf8() + '=' + QByteArray::number(value) + "\r\n";
        g.keys.push_back({section, name});
        g.sum += value;
    }
    g.bytes += "\r\n";
    return g;
}

int addValue(void* sum, const char*, const char*, const char* value) {
    long v = 0;
    std::from_chars(value, value + std::strlen(value), v);
    *static_cast<long long*>(sum) += v;
    return 1;
}

double ms(const QElapsedTimer& t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

struct Ours {
    double load = 0;
    double read = 0;
    double write = 0;
    long long sum = 0;
};

Ours runOurs(const QString& path, const std::vector<Key>& keys) {
    Ours r;
    QElapsedTimer t;
    t.start();
    TMemIniFile ini(path);
    r.load = ms(t);
    t.restart();
    for (const Key& key : keys)
        r.sum += ini.ReadInteger(key.section, key.name, 0);
    r.read = ms(t);
    t.restart();
    // The first key keeps its value, so every run finds the same file.
    const Key& first = keys.front();
    ini.WriteInteger(first.section, first.name, ini.ReadInteger(first.section, first.name, 0));
    ini.UpdateFile();
    r.write = ms(t);
    return r;
}

double runInih(const QByteArray& path, long long& sum) {
    sum = 0;
    QElapsedTimer t;
    t.start();
    if (ini_parse(path.constData(), addValue, &sum) != 0)
        std::fprintf(stderr, "inih reported an error\n");
    return ms(t);
}

// Writing the bytes as a program that saves safely would: a new file, synced, renamed over.
double runSaveFile(const QString& path, const QByteArray& bytes) {
    QElapsedTimer t;
    t.start();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "QSaveFile could not write %s\n", qPrintable(path));
        std::exit(1);
    }
    return ms(t);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUNS MB...\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("scale.ini"));
    std::printf("%5s %7s | %9s %9s %6s | %9s %9s %6s | %7s %7s %8s %8s\n", "MB", "keys", "inih",
                "ours", "ratio", "inih+save", "ours", "ratio", "load", "read", "write", "save");
    std::printf("%5s %7s | %9s %9s %6s | %9s %9s %6s | %7s %7s %8s %8s\n", "", "", "MB/s", "MB/s",
                "", "MB/s", "MB/s", "", "ms", "ms", "ms", "ms");
    std::vector<std::string> goals;
    for (int a = 2; a < argc; ++a) {
        const int megabytes = std::atoi(argv[a]);
        const Generated g = generate(megabytes * kKeysPerMb);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(g.bytes) != g.bytes.size())
            return 1;
        file.close();
        const double mb = static_cast<double>(g.bytes.size()) / (1024.0 * 1024.0);

        std::vector<double> inihMs, saveMs, readMs, allMs, loads, reads, writes, readRatios,
            allRatios;
        for (int i = 0; i < runs; ++i) {
            long long inihSum = 0;
            const double ref = runInih(QFile::encodeName(path), inihSum);
            const double save = runSaveFile(path, g.bytes);
            const Ours our = runOurs(path, g.keys);
            if (inihSum != g.sum || our.sum != g.sum) {
                std::fprintf(stderr, "a parser read wrong values\n");
                return 1;
            }
            inihMs.push_back(ref);
            saveMs.push_back(save);
            loads.push_back(our.load);
            reads.push_back(our.read);
            writes.push_back(our.write);
            readMs.push_back(our.load + our.read);
            allMs.push_back(our.load + our.read + our.write);
            readRatios.push_back(ref / readMs.back());
            allRatios.push_back((ref + save) / allMs.back());
        }
        std::vector<double> refAllMs;
        for (int i = 0; i < runs; ++i)
            refAllMs.push_back(inihMs[static_cast<std::size_t>(i)] +
                               saveMs[static_cast<std::size_t>(i)]);
        const auto rate = [mb](const std::vector<double>& times) {
            return mb / median(times) * 1000;
        };
        std::printf(
            "%5.1f %7zu | %9.1f %9.1f %6.2f | %9.1f %9.1f %6.2f | %7.1f %7.1f %8.1f %8.1f\n", mb,
            g.keys.size(), rate(inihMs), rate(readMs), median(readRatios), rate(refAllMs),
            rate(allMs), median(allRatios), median(loads), median(reads), median(writes),
            median(saveMs));
        std::fflush(stdout);
        const std::string size = "settings file " + std::to_string(megabytes) + " MB";
        goals.push_back(
            goalLine(size + ", load and read every key", printed("%.1f MB/s", rate(readMs)),
                     printed("inih %.1f MB/s", rate(inihMs)), median(readRatios), atLeast(1.0)));
        goals.push_back(goalLine(size + ", load, read every key and write back",
                                 printed("%.1f MB/s", rate(allMs)),
                                 printed("inih + QSaveFile %.1f MB/s", rate(refAllMs)),
                                 median(allRatios), atLeast(1.0)));
    }
    std::printf("ratios: the reference's time over ours, the median of runs by turns; load, read "
                "and write: our phases; save: QSaveFile writing the same bytes\n");
    for (const std::string& goal : goals)
        std::printf("%s\n", goal.c_str());
    return 0;
}
