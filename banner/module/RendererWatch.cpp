// SPDX-License-Identifier: MIT
#include "RendererWatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace forca {

namespace {
struct Usage {
    qint64 cpuMs = 0;
    qint64 memoryBytes = 0;
    bool running = false;
    bool ok = false;
};

#ifdef Q_OS_LINUX
QList<qint64> childrenOf(qint64 pid) {
    // Every thread of a process may have started children: the engine forks from a launcher
    // thread, its page processes from the zygote's.
    QList<qint64> children;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    const QStringList threads = QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& thread : threads) {
        QFile file(tasks + QLatin1Char('/') + thread + QStringLiteral("/children"));
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray& child : file.readAll().split(' ')) {
                if (const qint64 id = child.trimmed().toLongLong(); id > 0) {
                    children.append(id);
                }
            }
        }
    }
    return children;
}

// Every process the game started, however deep the engine nests them: with its sandbox on, a
// namespace's init process stands between the zygote and the pages. Pages forked from a zygote
// keep the zygote's command line, so all of them are watched: the idle ones cost nothing.
QList<qint64> descendantsOf(qint64 pid) {
    QList<qint64> found = childrenOf(pid);
    for (qsizetype i = 0; i < found.size(); ++i) {
        found += childrenOf(found.at(i));
    }
    return found;
}

// A page's workers are threads of its process: the process runs while any of its threads does.
bool anyThreadRunning(qint64 pid) {
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    const QStringList threads = QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& thread : threads) {
        QFile stat(tasks + QLatin1Char('/') + thread + QStringLiteral("/stat"));
        if (stat.open(QIODevice::ReadOnly)) {
            const QByteArray line = stat.readAll();
            if (line.mid(line.lastIndexOf(')') + 2, 1) == "R") {
                return true;
            }
        }
    }
    return false;
}

Usage usageOf(qint64 pid) {
    Usage usage;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return usage;
    }
    // The name in parentheses may hold spaces; the fields after it are plain numbers.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 22) {
        return usage;
    }
    static const qint64 ticks = sysconf(_SC_CLK_TCK);
    static const qint64 page = sysconf(_SC_PAGESIZE);
    // utime and stime are fields 14 and 15 of the line, rss field 24.
    usage.cpuMs = (fields[11].toLongLong() + fields[12].toLongLong()) * 1000 / ticks;
    usage.memoryBytes = fields[21].toLongLong() * page;
    usage.running = fields[0] == "R" || anyThreadRunning(pid);
    usage.ok = true;
    return usage;
}
#else
// Elsewhere the engine's processes are not watched.
QList<qint64> descendantsOf(qint64) {
    return {};
}
Usage usageOf(qint64) {
    return {};
}
#endif
} // namespace

RendererWatch::RendererWatch(QObject* parent) : QObject(parent) {
    clock_.start();
    timer_.setInterval(500);
    connect(&timer_, &QTimer::timeout, this, &RendererWatch::sample);
    timer_.start();
}

void RendererWatch::restart() {
    history_.clear();
    settled_ = false;
    gameBaseline_.reset();
    sinceRestart_.start();
}

void RendererWatch::settled() {
    if (!settled_) {
        settled_ = true;
        gameBaseline_ = usageOf(QCoreApplication::applicationPid()).memoryBytes;
    }
}

bool RendererWatch::gameGrew() {
    if (!settled_ && sinceRestart_.isValid() && sinceRestart_.elapsed() >= kSettleMs) {
        settled();
    }
    const Usage game = usageOf(QCoreApplication::applicationPid());
    return gameBaseline_ && game.ok && game.memoryBytes - *gameBaseline_ > kGameGrowthBytes;
}

void RendererWatch::sample() {
    const QList<qint64> pages = descendantsOf(QCoreApplication::applicationPid());
    const qint64 now = clock_.elapsed();
    QHash<qint64, QList<Sample>> seen;
    bool over = gameGrew();
    for (const qint64 pid : pages) {
        const Usage usage = usageOf(pid);
        if (!usage.ok) {
            continue;
        }
        QList<Sample> samples = history_.value(pid);
        samples.append({now, usage.cpuMs, usage.running});
        while (samples.size() > 1 && now - samples.at(1).atMs >= kBusyWindowMs) {
            samples.removeFirst();
        }
        // Busy: a core's worth for a good part of the window, or never once waiting for
        // anything in it, which a spinning page on a crowded machine shows long before its
        // share of the CPU adds up.
        const Sample& first = samples.first();
        const bool watchedLongEnough = now - first.atMs >= kBusyWindowMs;
        const bool busy =
            watchedLongEnough && (usage.cpuMs - first.cpuMs >= kBusyMs ||
                                  std::all_of(samples.cbegin(), samples.cend(),
                                              [](const Sample& s) { return s.running; }));
        over = over || busy || usage.memoryBytes > kMemoryBytes;
        seen.insert(pid, samples);
    }
    history_ = seen;
    if (over) {
        history_.clear();
        Q_EMIT runaway();
    }
}

} // namespace forca
