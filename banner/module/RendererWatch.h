// SPDX-License-Identifier: MIT
// Samples the page's processes and the game itself while a page is shown, and says when the
// runaway rule (Runaway.h) finds the page is one. The page's processes are found beside its
// renderer, whose process id the engine gives: nothing else on the machine is looked at.
#pragma once

#include "Runaway.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

namespace forca {

class RendererWatch : public QObject {
    Q_OBJECT
  public:
    static constexpr RunawayLimits kLimits{};
    // Read twice a second while a page process runs; while every one sleeps, as a static page's
    // do, once every two windows, so a shown page costs the game next to nothing. A page that
    // starts to spin is seen at the next slow read and judged at the fast pace from there: it is
    // ended 4 to 12 s after it starts. One that spins as it comes is ended as fast.
    static constexpr int kSampleMs = 500;
    static constexpr int kIdleSampleMs = int(2 * kLimits.windowMs);
    // A process (or the game) that took this part of a core since the last read is running: the
    // watch reads at the fast pace, and a page process's threads are looked at.
    static constexpr double kRunningShare = 0.05;

    explicit RendererWatch(QObject* parent);
    // A fresh page: watched from now on, with a clean slate. `renderer` gives the process id of the
    // page's renderer, 0 while there is none.
    void restart(std::function<qint64()> renderer);
    // No page: nothing to watch, nothing read.
    void stop();
    // The page is in: the game's size from now on is its size with this page, and the page is
    // judged from now on.
    void settled();

  Q_SIGNALS:
    void runaway();

  private:
    void sample();
    // The page's processes: the renderer and the other processes its launcher started for this
    // game's pages (frames from other sites, workers).
    QList<qint64> pages();

    QTimer timer_;
    QElapsedTimer clock_;
    QElapsedTimer sinceRestart_;
    QHash<qint64, CpuRecord> history_;
    CpuRecord game_;
    std::function<qint64()> renderer_;
    qint64 rendererSeen_ = 0;
    qint64 launcher_ = 0;
    bool settled_ = false;
    std::optional<qint64> gameBaseline_;
};

} // namespace forca
