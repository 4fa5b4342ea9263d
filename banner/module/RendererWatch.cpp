// SPDX-License-Identifier: MIT
#include "RendererWatch.h"

#include "Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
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
// The processes a process started: a launcher has one thread, or a few.
QList<qint64> childrenOf(qint64 pid) {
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

qint64 parentOf(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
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
QString describe(const RunawayVerdict& verdict) {
    QString text = QStringLiteral("%1 ms de CPU em %2 ms (o jogo %3 ms), %4 ms nos %5 ms antes")
                       .arg(verdict.cpuMs)
                       .arg(verdict.windowMs)
                       .arg(verdict.gameCpuMs)
                       .arg(verdict.cpuBeforeMs)
                       .arg(verdict.beforeMs);
    if (const std::optional<ThreadTime>& t = verdict.spinner) {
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

const char* why(Runaway runaway) {
    switch (runaway) {
    case Runaway::ProcessMemory:
        return "ocupava memória demais";
    case Runaway::GameGrowth:
        return "o jogo cresceu demais com ela";
    case Runaway::Busy:
    case Runaway::Spinning:
        return "ocupava o processador sem parar";
    case Runaway::No:
        break;
    }
    return "";
}

bool running(const CpuRecord& record, const Usage& now, qint64 atMs) {
    return !record.empty() && double(now.cpuMs - record.back().cpuMs) >=
                                  RendererWatch::kRunningShare * double(atMs - record.back().atMs);
}

#ifndef Q_OS_LINUX
// Elsewhere the engine's processes are not watched.
QList<qint64> childrenOf(qint64) {
    return {};
}
qint64 parentOf(qint64) {
    return 0;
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

void RendererWatch::restart(std::function<qint64()> renderer) {
    renderer_ = std::move(renderer);
    rendererSeen_ = 0;
    history_.clear();
    game_.clear();
    settled_ = false;
    gameBaseline_.reset();
    launcher_ = 0;
    sinceRestart_.start();
    timer_.start(kSampleMs);
}

void RendererWatch::stop() {
    timer_.stop();
    history_.clear();
    game_.clear();
    renderer_ = nullptr;
    rendererSeen_ = 0;
    launcher_ = 0;
}

void RendererWatch::settled() {
    if (!settled_) {
        settled_ = true;
        gameBaseline_ = usageOf(QCoreApplication::applicationPid()).memoryBytes;
        // Starting is work, not a runaway: a page's new processes take seconds of CPU, and on a
        // crowded machine want it for seconds without sleeping. They are judged from the page's
        // arrival.
        history_.clear();
        game_.clear();
    }
}

QList<qint64> RendererWatch::pages() {
    // Whatever started the renderer starts the page's other processes too: with the engine's
    // sandbox on, its zygote in a namespace of its own. Looked for only when the renderer changed.
    if (const qint64 renderer = renderer_ ? renderer_() : 0; renderer != rendererSeen_) {
        rendererSeen_ = renderer;
        launcher_ = renderer > 0 ? parentOf(renderer) : 0;
    }
    // The launcher's children are this game's own: another game's engine has a launcher of its
    // own. A launcher gone, or the game itself, would hand over processes that are not pages.
    if (launcher_ <= 1 || launcher_ == QCoreApplication::applicationPid()) {
        return {};
    }
    return childrenOf(launcher_);
}

void RendererWatch::sample() {
    if (!settled_ && sinceRestart_.elapsed() >= kLimits.settleMs) {
        settled();
    }
    const qint64 now = clock_.elapsed();
    QHash<qint64, CpuRecord> seen;
    qint64 largest = 0;
    bool anyRunning = false;
    for (const qint64 pid : pages()) {
        const Usage usage = usageOf(pid);
        if (!usage.ok) {
            continue;
        }
        CpuRecord record = history_.value(pid);
        // Threads are looked at only in a process that has been running: most are idle.
        const bool busy = running(record, usage, now);
        // A process seen for the first time is read again soon: it may be starting to spin.
        anyRunning = anyRunning || busy || record.empty();
        record.push_back({now, usage.cpuMs, busy ? threadsOf(pid) : std::vector<ThreadTime>{}});
        keepWindows(record, kLimits.windowMs);
        largest = std::max(largest, usage.memoryBytes);
        seen.insert(pid, std::move(record));
    }
    history_ = std::move(seen);
    const Usage game = usageOf(QCoreApplication::applicationPid());
    if (game.ok) {
        anyRunning = anyRunning || running(game_, game, now);
        game_.push_back({now, game.cpuMs});
        keepWindows(game_, kLimits.windowMs);
    }
    const std::vector<CpuRecord> records(history_.cbegin(), history_.cend());
    const RunawayVerdict verdict = judgeRunaway(
        {records, game_, largest, gameBaseline_ && game.ok ? game.memoryBytes - *gameBaseline_ : 0},
        kLimits);
    if (verdict.runaway != Runaway::No) {
        qCInfo(lcWatch, "a publicidade foi encerrada: %s (%s)", why(verdict.runaway),
               qUtf8Printable(describe(verdict)));
        history_.clear();
        game_.clear();
        Q_EMIT runaway();
        return;
    }
    // Until the page is in, its processes are starting: read at the fast pace.
    timer_.start(anyRunning || !settled_ ? kSampleMs : kIdleSampleMs);
}

} // namespace forca
