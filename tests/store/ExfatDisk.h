#pragma once

#include "StoreTestSupport.h"
#include "StoreTestSupportPosix.h"

#include <QString>
#include <QStringList>

namespace pomelk::test {

// An exFAT file system in an image file, attached to a loop device and mounted with the FUSE
// driver, as a USB stick is on many desktops: no hard links, no Unix permissions of its own,
// time stamps set by the driver. Unmounted and detached again with the object. Needs root,
// /dev/fuse, a free loop device and the exFAT tools: check skipReason() and skip with it.
class ExfatDisk {
public:
    explicit ExfatDisk(qint64 bytes = 8 * 1024 * 1024);
    ExfatDisk(const ExfatDisk&) = delete;
    ExfatDisk& operator=(const ExfatDisk&) = delete;
    ~ExfatDisk();

    // Why the file system could not be mounted; empty when it is.
    const QString& skipReason() const { return skipReason_; }
    QString file(const QString& name) const { return mountPoint_ + u'/' + name; }
    // Every name on the disk, hidden ones included.
    QStringList names() const;
    // Takes every free cluster.
    void fillUp() const;

private:
    bool prepare(qint64 bytes);

    ScratchDir dir_;
    QString mountPoint_;
    QString loopDevice_;
    bool mounted_ = false;
    QString skipReason_;
};

} // namespace pomelk::test
