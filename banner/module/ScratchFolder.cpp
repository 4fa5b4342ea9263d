// SPDX-License-Identifier: MIT
#include "ScratchFolder.h"

#include <QCoreApplication>
#include <QDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace forca {

namespace {
const QString kLock = QStringLiteral(".lock");

// Folders of this user's games that are gone: only real folders that this user owns, and only
// those whose lock can be taken, which a live game never lets go of (nor one being made, which is
// locked before its lock has its name).
void sweepLeftovers(const std::stop_token& stop, const QString& pattern) {
    const QDir temp(QDir::tempPath());
    const QStringList names = temp.entryList({pattern}, QDir::Dirs | QDir::NoSymLinks);
    for (const QString& name : names) {
        if (stop.stop_requested()) {
            return;
        }
        const QByteArray folder = QFile::encodeName(temp.filePath(name));
        struct stat info = {};
        if (lstat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            info.st_uid != geteuid()) {
            continue;
        }
        const int fd = open((folder + '/' + QFile::encodeName(kLock)).constData(),
                            O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            continue; // not a game's, or one being made
        }
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            QDir(QFile::decodeName(folder)).removeRecursively();
        }
        close(fd);
    }
}
} // namespace

ScratchFolder::ScratchFolder() {
    // Off the window's thread: thousands of leftovers take seconds to remove. Whatever is left
    // when the game ends, the next game removes.
    sweep_ =
        std::jthread(sweepLeftovers, QCoreApplication::applicationName() + QStringLiteral("-*"));
    if (!dir_.isValid()) {
        return;
    }
    // Locked before it has its name, so no other game ever finds it unlocked.
    const QByteArray unnamed = QFile::encodeName(dir_.filePath(QStringLiteral(".locking")));
    lock_ = open(unnamed.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lock_ >= 0 && flock(lock_, LOCK_EX) == 0) {
        rename(unnamed.constData(), QFile::encodeName(dir_.filePath(kLock)).constData());
    }
}

ScratchFolder::~ScratchFolder() {
    remove();
}

void ScratchFolder::remove() {
    sweep_.request_stop();
    if (sweep_.joinable()) {
        sweep_.join();
    }
    dir_.remove();
    if (lock_ >= 0) {
        close(lock_);
        lock_ = -1;
    }
}

} // namespace forca
