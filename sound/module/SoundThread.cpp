// SPDX-License-Identifier: MIT
#include "SoundThread.h"

#include "ClipPlayer.h"
#include "KeptAlive.h"

#include <QDeadlineTimer>
#include <QThread>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>

namespace forca {

namespace {

using namespace std::chrono_literals;

// Longer than reading a clip takes on the busiest machine.
constexpr qint64 kStuckMs = 3000;
// What the window's close gives the thread to end.
constexpr auto kGoodbye = 1000ms;

qint64 now() {
    return PulseLink::steadyMs();
}

} // namespace

struct SoundThread::Inside {
    std::map<int, std::unique_ptr<ClipPlayer>> players;
    std::atomic<qint64> busySince{-1};

    ClipPlayer& player(int id) {
        auto& slot = players[id];
        if (!slot) {
            slot = std::make_unique<ClipPlayer>();
        }
        return *slot;
    }
};

SoundThread::SoundThread() : thread_(new QThread), context_(new QObject), inside_(new Inside) {
    PulseLink::instance(); // the server is let in while the first clips are read
    thread_->setObjectName(QStringLiteral("forca sound"));
    context_->moveToThread(thread_);
    thread_->start();
}

SoundThread::~SoundThread() {
    const bool held = stuck();
    // Not through post, which marks the thread idle after each task: this one frees the mark.
    QMetaObject::invokeMethod(
        context_,
        [inside = inside_, context = context_, thread = thread_] {
            delete inside;
            context->deleteLater();
            thread->quit();
        },
        Qt::QueuedConnection);
    if (!held && thread_->wait(QDeadlineTimer(kGoodbye))) {
        delete thread_;
    } else {
        keptAlive(thread_); // it may come back to use what it holds
    }
}

void SoundThread::post(std::function<void(Inside&)> task) {
    QMetaObject::invokeMethod(
        context_,
        [inside = inside_, task = std::move(task)] {
            inside->busySince = now();
            task(*inside);
            inside->busySince = -1;
        },
        Qt::QueuedConnection);
}

void SoundThread::open(int player, const QString& path) {
    post([player, path](Inside& inside) { inside.player(player).open(path); });
}

void SoundThread::play(int player) {
    post([player, asked = now()](Inside& inside) {
        // Late because this thread was: dropped, but the output is fine.
        if (now() - asked <= PulseLink::kFreshMs &&
            inside.player(player).play(asked) == PulseLink::Cue::Lost) {
            soundLost();
        }
    });
}

void SoundThread::close(int player) {
    post([player](Inside& inside) { inside.players.erase(player); });
}

bool SoundThread::stuck() const {
    const qint64 since = inside_->busySince;
    return since >= 0 && now() - since > kStuckMs;
}

} // namespace forca
