// SPDX-License-Identifier: MIT
#include "SoundThread.h"

#include "ClipPlayer.h"
#include "KeptAlive.h"

#include <QDeadlineTimer>
#include <QThread>

#include <atomic>
#include <chrono>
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
    std::atomic<qint64> busySince{-1};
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

void SoundThread::read(std::shared_ptr<ClipPlayer> clip, int ticket, const QString& path) {
    post([clip = std::move(clip), ticket, path](Inside&) { clip->ready(ticket, readClip(path)); });
}

void SoundThread::play(std::shared_ptr<ClipPlayer> clip, qint64 askedMs) {
    post([clip = std::move(clip), askedMs](Inside&) {
        // Late because this thread was: dropped, but the output is fine.
        if (now() - askedMs <= PulseLink::kFreshMs) {
            if (const auto cue = clip->play(askedMs); cue == PulseLink::Cue::Lost) {
                soundLost();
            }
        }
    });
}

bool SoundThread::stuck() const {
    const qint64 since = inside_->busySince;
    return since >= 0 && now() - since > kStuckMs;
}

} // namespace forca
