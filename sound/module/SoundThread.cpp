// SPDX-License-Identifier: MIT
#include "SoundThread.h"

#include "DefaultOutput.h"
#include "Log.h"
#include "SinkPlayer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QMutex>
#include <QThread>

#include <atomic>
#include <map>
#include <memory>
#include <vector>

namespace forca {

namespace {

using namespace std::chrono_literals;

// A cue later than this after its click would no longer belong to it.
constexpr qint64 kFreshMs = 1000;
// Longer than the server takes to open a stream on the busiest machine.
constexpr qint64 kStuckMs = 3000;
// What the window's close gives the thread to end.
constexpr auto kGoodbye = 1000ms;
// For the default output's name, on each play.
constexpr int kAskMs = 1000;

qint64 now() {
    static const QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock.elapsed();
}

std::atomic<bool> lost{false};

// Threads held by the server when they were let go. Kept where the leak checker sees them: they
// may come back to use what they hold.
std::vector<QThread*>* leftBehind = new std::vector<QThread*>;

// Qt's PulseAudio connection is made once per run, on the thread that first asks for outputs, and
// is mended there by timers when the server restarts: a thread of its own that no stream can
// hold, so it always can. Until it has connected, the players stay silent.
std::atomic<bool> outputsKnown{false};
qint64 outputsAsked = 0;

QThread* outputsThread = nullptr;
QObject* outputsContext = nullptr;

void startOutputs() {
    if (outputsThread) {
        return;
    }
    outputsAsked = now();
    outputsThread = new QThread;
    outputsThread->setObjectName(QStringLiteral("forca outputs"));
    outputsContext = new QObject;
    outputsContext->moveToThread(outputsThread);
    outputsThread->start();
    QMetaObject::invokeMethod(outputsContext, [] {
        if (QMediaDevices::defaultAudioOutput().isNull()) {
            soundLost();
        }
        outputsKnown = true;
    });
}

// The system's default output as it is now, or a null one when the server does not answer.
QAudioDevice currentOutput() {
    const std::optional<QByteArray> name = defaultOutputName(kAskMs);
    if (!name) {
        return {};
    }
    const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
    for (const QAudioDevice& output : outputs) {
        if (output.id() == *name) {
            return output;
        }
    }
    return QMediaDevices::defaultAudioOutput();
}

} // namespace

void soundLost() {
    if (!lost.exchange(true)) {
        qCWarning(lcSound, "sem saída de áudio: o jogo segue sem som");
    }
}

void soundBack() {
    if (lost.exchange(false)) {
        qCWarning(lcSound, "o som voltou");
    }
}

struct SoundThread::Inside {
    std::map<int, std::unique_ptr<SinkPlayer>> players;
    std::atomic<qint64> busySince{-1};

    SinkPlayer& player(int id) {
        auto& slot = players[id];
        if (!slot) {
            slot = std::make_unique<SinkPlayer>();
        }
        return *slot;
    }
};

SoundThread::SoundThread() : thread_(new QThread), context_(new QObject), inside_(new Inside) {
    startOutputs();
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
        leftBehind->push_back(thread_);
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
        if (now() - asked > kFreshMs) {
            soundLost();
            return;
        }
        if (!outputsKnown) {
            if (now() - outputsAsked > kStuckMs) { // a server that never answers
                soundLost();
            }
            return;
        }
        const QAudioDevice output = currentOutput();
        if (output.isNull()) {
            soundLost();
        } else if (inside.player(player).play(output, asked)) {
            soundBack();
        } else {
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
