// SPDX-License-Identifier: MIT
#include "RendererWatch.h"

#include "Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <utility>
#include <vector>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace forca {

namespace {
struct Usage {
    qint64 cpuMs = 0;
    qint64 memoryBytes = 0;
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

// The id the system gave the newest process, in this process's namespace: a page process cannot
// start without changing it.
qint64 newestProcessId() {
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    if (!loadavg.open(QIODevice::ReadOnly)) {
        return -1;
    }
    return loadavg.readAll().trimmed().split(' ').value(4).toLongLong();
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
    // utime and stime are fields 14 and 15 of the line, rss field 24. They count every thread
    // of the process, a page's workers among them.
    usage.cpuMs = (fields[11].toLongLong() + fields[12].toLongLong()) * 1000 / ticks;
    usage.memoryBytes = fields[21].toLongLong() * page;
    usage.ok = true;
    return usage;
}
// How often a thread has given the CPU up to wait for something, or -1 if it is gone.
qint64 sleepsOf(const QString& task) {
    QFile status(task + QStringLiteral("/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    static const QByteArray key = QByteArrayLiteral("voluntary_ctxt_switches:");
    const QByteArray text = status.readAll();
    const qsizetype at = text.indexOf(key);
    return at < 0 ? -1 : text.mid(at + key.size(), 24).trimmed().split('\n').first().toLongLong();
}

// What each thread of a busy process has wanted: its time on a CPU and waiting for one, which
// the scheduler keeps in nanoseconds, and how often it slept.
std::vector<ThreadTime> threadsOf(qint64 pid) {
    std::vector<ThreadTime> threads;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    const QStringList ids = QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& id : ids) {
        const QString task = tasks + QLatin1Char('/') + id;
        QFile schedstat(task + QStringLiteral("/schedstat"));
        if (schedstat.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> fields = schedstat.readAll().split(' ');
            const qint64 sleeps = sleepsOf(task);
            if (fields.size() >= 2 && sleeps >= 0) {
                const qint64 ranNs = fields[0].toLongLong();
                const qint64 wantedNs = ranNs + fields[1].toLongLong();
                threads.push_back({id.toLongLong(), wantedNs / 1000000, ranNs / 1000000, sleeps});
            }
        }
    }
    return threads;
}
#endif

// The figures behind a decision, for whoever asked the watch to say why.
QString describe(const BusyVerdict& busy) {
    QString text = QStringLiteral("%1 ms de CPU em %2 ms, %3 ms nos %4 ms antes")
                       .arg(busy.cpuMs)
                       .arg(busy.windowMs)
                       .arg(busy.cpuBeforeMs)
                       .arg(busy.beforeMs);
    if (const std::optional<ThreadTime>& t = busy.spinner) {
        QFile comm(QStringLiteral("/proc/%1/comm").arg(t->id));
        const QString name = comm.open(QIODevice::ReadOnly)
                                 ? QString::fromUtf8(comm.readAll().trimmed())
                                 : QString();
        text += QStringLiteral("; a linha %1 (%2) quis %3 ms, correu %4 ms, dormiu %5 vezes")
                    .arg(t->id)
                    .arg(name)
                    .arg(t->wantedMs)
                    .arg(t->ranMs)
                    .arg(t->sleeps);
    }
    return text;
}

#ifndef Q_OS_LINUX
// Elsewhere the engine's processes are not watched.
QList<qint64> descendantsOf(qint64) {
    return {};
}
qint64 newestProcessId() {
    return -1;
}
Usage usageOf(qint64) {
    return {};
}
std::vector<ThreadTime> threadsOf(qint64) {
    return {};
}
#endif
} // namespace

RendererWatch::RendererWatch(QObject* parent) : QObject(parent) {
    clock_.start();
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &RendererWatch::sample);
}

void RendererWatch::restart() {
    history_.clear();
    settled_ = false;
    gameBaseline_.reset();
    lookAgain_ = true;
    sinceRestart_.start();
    timer_.start(kSampleMs);
}

void RendererWatch::stop() {
    timer_.stop();
    history_.clear();
    pages_.clear();
}

void RendererWatch::settled() {
    if (!settled_) {
        settled_ = true;
        gameBaseline_ = usageOf(QCoreApplication::applicationPid()).memoryBytes;
        // Starting is work, not a runaway: a page's new processes take seconds of CPU, and on a
        // crowded machine want it for seconds without sleeping. They are judged from the page's
        // arrival.
        history_.clear();
    }
}

bool RendererWatch::gameGrew() const {
    const Usage game = usageOf(QCoreApplication::applicationPid());
    return gameBaseline_ && game.ok && game.memoryBytes - *gameBaseline_ > kGameGrowthBytes;
}

const QList<qint64>& RendererWatch::pages() {
    const qint64 newest = newestProcessId();
    const bool changed = newest != newestSeen_ || newest < 0;
    if (changed || lookAgain_) {
        pages_ = descendantsOf(QCoreApplication::applicationPid());
        newestSeen_ = newest;
    }
    lookAgain_ = changed;
    return pages_;
}

void RendererWatch::sample() {
    if (!settled_ && sinceRestart_.elapsed() >= kSettleMs) {
        settled();
    }
    const qint64 now = clock_.elapsed();
    QHash<qint64, CpuRecord> seen;
    const char* why = gameGrew() ? "o jogo cresceu demais com ela" : nullptr;
    bool anyRunning = false;
    for (const qint64 pid : pages()) {
        const Usage usage = usageOf(pid);
        if (!usage.ok) {
            lookAgain_ = true;
            continue;
        }
        CpuRecord record = history_.value(pid);
        // Threads are looked at only in a process that has been running: most are idle.
        const bool running =
            !record.empty() && double(usage.cpuMs - record.back().cpuMs) >=
                                   kRunningShare * double(now - record.back().atMs);
        // A process seen for the first time is read again soon: it may be starting to spin.
        anyRunning = anyRunning || running || record.empty();
        record.push_back({now, usage.cpuMs, running ? threadsOf(pid) : std::vector<ThreadTime>{}});
        keepWindows(record, kBusyWindowMs);
        if (usage.memoryBytes > kMemoryBytes) {
            why = "ocupava memória demais";
        }
        seen.insert(pid, std::move(record));
    }
    history_ = std::move(seen);
    const std::vector<CpuRecord> records(history_.cbegin(), history_.cend());
    const BusyVerdict busy = pageBusy(
        records, {kBusyWindowMs, kBusyMs, kSpinShare, kSpinRanShare, kSpinSleepsPerSecond});
    if (!why && busy.busy) {
        why = "ocupava o processador sem parar";
    }
    if (why) {
        qCInfo(lcWatch, "a publicidade foi encerrada: %s (%s)", why,
               qUtf8Printable(describe(busy)));
        history_.clear();
        Q_EMIT runaway();
        return;
    }
    // Until the page is in, its processes are starting: read at the fast pace.
    timer_.start(anyRunning || !settled_ ? kSampleMs : kIdleSampleMs);
}

} // namespace forca
