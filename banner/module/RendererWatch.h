// SPDX-License-Identifier: MIT
// Watches the engine's page processes while a page is shown and says when one runs away: a
// core's worth of CPU time taken for seconds (or wanted, on a crowded machine), or memory far
// beyond what a banner needs. The
// engine also keeps some of a page's work in the game's own process, so the game's growth while
// a page is shown counts too.
#pragma once

#include "PageLoad.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QTimer>

#include <optional>

namespace forca {

class RendererWatch : public QObject {
    Q_OBJECT
  public:
    // Limits generous for an advertising strip and far below what would hold the machine.
    static constexpr int kBusyWindowMs = 4000;
    static constexpr int kBusyMs = 3000; // CPU time within each of two such windows in a row
    // A thread that wanted a CPU for this much of the window, as a spinning page's does on a
    // crowded machine where it gets only a part of a core.
    static constexpr double kSpinShare = 0.9;
    // ...and ran for at least this part of a core: a thread merely waiting its turn is not
    // judged by what it wanted. A spinner gets that unless some twenty threads per core want it
    // too.
    static constexpr double kSpinRanShare = 0.05;
    // ...and slept no more often than this: a spinning script never sleeps; one drawing every
    // frame sleeps hundreds of times a second.
    static constexpr double kSpinSleepsPerSecond = 5;
    // Read twice a second while a page process runs; while every one sleeps, as a static page's
    // do, once every two windows, so a shown page costs the game next to nothing. A page that
    // starts to spin is seen at the next slow read and judged at the fast pace from there: it is
    // ended 4 to 12 s after it starts (at one window's pace, 4 to 8 s for twice the wake-ups,
    // which were most of what a static page cost). One that spins as it comes is ended as fast.
    static constexpr int kSampleMs = 500;
    static constexpr int kIdleSampleMs = 2 * kBusyWindowMs;
    // A process that took this part of a core since the last read is running: its threads are
    // looked at, and the watch reads at the fast pace.
    static constexpr double kRunningShare = 0.05;
    static constexpr qint64 kMemoryBytes = 300LL * 1024 * 1024;
    // What the game itself may grow by while one page is shown.
    static constexpr qint64 kGameGrowthBytes = 64LL * 1024 * 1024;
    // The engine's own start-up grows the game too: the game's size counts from the page's
    // arrival, or from this long after the page was asked for if it never arrives.
    static constexpr int kSettleMs = 10000;

    explicit RendererWatch(QObject* parent);
    // A fresh page: watched from now on, with a clean slate.
    void restart();
    // No page: nothing to watch, nothing read.
    void stop();
    // The page is in: the game's size from now on is its size with this page, and its processes
    // are judged from now on.
    void settled();

  Q_SIGNALS:
    void runaway();

  private:
    void sample();
    bool gameGrew() const;
    // The page's processes: looked for again only when the system has started a process since
    // the last look, or one of them is gone.
    const QList<qint64>& pages();

    QTimer timer_;
    QElapsedTimer clock_;
    QElapsedTimer sinceRestart_;
    QHash<qint64, CpuRecord> history_;
    QList<qint64> pages_;
    // The newest process id the system had handed out at the last two looks: a process is
    // given its id a moment before its parent lists it, so a change is looked at twice.
    qint64 newestSeen_ = -1;
    bool lookAgain_ = true;
    bool settled_ = false;
    std::optional<qint64> gameBaseline_;
};

} // namespace forca
