// SPDX-License-Identifier: MIT
// Watches the engine's page processes and says when one runs away: a core kept busy for
// seconds, or memory far beyond what a banner needs.
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QTimer>

namespace forca {

class RendererWatch : public QObject {
    Q_OBJECT
  public:
    // Limits generous for an advertising strip and far below what would hold the machine.
    static constexpr int kBusyWindowMs = 4000;
    static constexpr int kBusyMs = 2000; // CPU time within that window
    static constexpr qint64 kMemoryBytes = 300LL * 1024 * 1024;

    explicit RendererWatch(QObject* parent);
    // Forgets the history: a fresh page starts with a clean slate.
    void restart();

  Q_SIGNALS:
    void runaway();

  private:
    void sample();

    struct Sample {
        qint64 atMs;
        qint64 cpuMs;
        bool running;
    };
    QTimer timer_;
    QElapsedTimer clock_;
    QHash<qint64, QList<Sample>> history_;
};

} // namespace forca
