/*
 * Builds a real exFAT disk for tests by running the system's tools in turn: an image file is
 * formatted, attached to a loop device and mounted. The first step that fails leaves its reason in
 * skipReason_ and stops the rest. The destructor undoes the steps in reverse, going by mounted_
 * and loopDevice_ to see how far the setup came.
 */
#include "ExfatDisk.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace pomelk::test {
namespace {

// Runs the program and gives its exit status, or -1 when it cannot run; its output goes to
// `out`, its messages to `err`.
int run(const QString& program, const QStringList& arguments, QString* out = nullptr,
        QString* err = nullptr) {
    QProcess process;
    process.start(program, arguments);
    // A program still running after 60 seconds counts as failed too, and is killed when process is
    // destroyed.
    if (!process.waitForStarted() || !process.waitForFinished(60'000))
        return -1;
    if (out != nullptr)
        *out = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    if (err != nullptr)
        *err = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    // After a crash exitCode() means nothing, so that gives -1 as well.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

ExfatDisk::ExfatDisk(qint64 bytes) : mountPoint_(dir_.file(QStringLiteral("stick"))) {
    // Called in the body and not in the initializer list, because prepare() writes skipReason_,
    // which is declared last and would not be constructed yet.
    mounted_ = prepare(bytes);
}

bool ExfatDisk::prepare(qint64 bytes) {
    if (::geteuid() != 0) {
        skipReason_ = QStringLiteral("attaching a loop device and mounting need root");
        return false;
    }
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
        skipReason_ = QStringLiteral("no /dev/fuse to mount the FUSE exFAT driver with");
        return false;
    }
    for (const char* tool : {"mkfs.exfat", "mount.exfat-fuse", "losetup"}) {
        if (QStandardPaths::findExecutable(
                QString::fromLatin1(tool),
                {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin")})
                .isEmpty()) {
            skipReason_ = QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool));
            return false;
        }
    }
    const QString image = dir_.file(QStringLiteral("stick.img"));
    QString err;
    QFile imageFile(image);
    // The file gets its full length first, since mkfs.exfat makes the file system as large as the
    // image it finds.
    if (!imageFile.open(QIODevice::WriteOnly) || !imageFile.resize(bytes) ||
        run(QStringLiteral("mkfs.exfat"), {image}, nullptr, &err) != 0) {
        skipReason_ = QStringLiteral("mkfs.exfat failed: ") + err;
        return false;
    }
    if (run(QStringLiteral("losetup"), {QStringLiteral("--find"), QStringLiteral("--show"), image},
            &loopDevice_, &err) != 0 ||
        loopDevice_.isEmpty()) {
        skipReason_ = QStringLiteral("no free loop device: ") + err;
        // An empty name tells the destructor that there is nothing to detach.
        loopDevice_.clear();
        return false;
    }
    if (!QDir().mkdir(mountPoint_) ||
        run(QStringLiteral("mount.exfat-fuse"), {loopDevice_, mountPoint_}, nullptr, &err) != 0) {
        // loopDevice_ stays set here, so the destructor still detaches the device although nothing
        // was mounted.
        skipReason_ = QStringLiteral("mount.exfat-fuse failed: ") + err;
        return false;
    }
    return true;
}

ExfatDisk::~ExfatDisk() {
    // A file still open on the disk keeps it busy: it is then taken away once closed.
    if (mounted_ && run(QStringLiteral("umount"), {mountPoint_}) != 0)
        run(QStringLiteral("umount"), {QStringLiteral("--lazy"), mountPoint_});
    // Comes after the unmounting, as the mounted file system uses the device, and does not depend
    // on mounted_.
    if (!loopDevice_.isEmpty())
        run(QStringLiteral("losetup"), {QStringLiteral("--detach"), loopDevice_});
}

QStringList ExfatDisk::names() const {
    // Sorted by name, so that tests can compare the result with a fixed list.
    return QDir(mountPoint_)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                   QDir::Name);
}

void ExfatDisk::fillUp() const {
    // The filler stays on the disk and shows up in names().
    fillDiskWith(file(QStringLiteral("filler")));
}

} // namespace pomelk::test
