// SPDX-License-Identifier: MIT
#include "SinkPlayer.h"

#include "Log.h"
#include "WavFile.h"

#include <QAudioSink>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

#include <bit>
#include <utility>
#include <vector>

namespace forca {

namespace {

// Once per file and run, however often the window resets, and whichever sound thread reads it.
void refuse(const QString& path, const QString& why) {
    static QMutex mutex;
    static QSet<QString> told;
    const QMutexLocker lock(&mutex);
    if (!told.contains(path)) {
        told.insert(path);
        qCWarning(lcSound).noquote()
            << QStringLiteral("som recusado, o jogo segue sem ele: %1 (%2)").arg(path, why);
    }
}

QAudioFormat formatOf(const WavClip& clip) {
    QAudioFormat format;
    format.setSampleRate(clip.sampleRate);
    format.setChannelCount(clip.channels);
    format.setSampleFormat(clip.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return format;
}

// Qt 6.4's PulseAudio stream can call back into its sink after the sink is deleted, when the
// server dropped the stream (an output unloaded): a crash on the server's thread. A sink done
// with is stopped and kept, where the leak checker sees it, rather than deleted.
void retire(QAudioSink* sink) {
    static QMutex guard;
    static auto* retired = new std::vector<QAudioSink*>;
    sink->stop();
    const QMutexLocker lock(&guard);
    retired->push_back(sink);
}

} // namespace

SinkPlayer::~SinkPlayer() {
    close();
}

void SinkPlayer::open(const QString& path) {
    if (sink_) {
        sink_->stop();
    }
    samples_.clear();
    playedMs_ = -1;
    // Only a regular file in the fixed folder: never a device, a pipe or a folder that would hold
    // the game on its read, nor a relative name that depends on where the game was started.
    const QFileInfo info(path);
    if (!info.isAbsolute() || !info.exists()) {
        refuse(path, QStringLiteral("arquivo não encontrado"));
        return;
    }
    if (!info.isFile()) {
        refuse(path, QStringLiteral("não é um arquivo comum"));
        return;
    }
    if (info.size() > qint64(kMaxClipBytes)) {
        refuse(path, QStringLiteral("arquivo grande demais"));
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        refuse(path, file.errorString());
        return;
    }
    const QByteArray bytes = file.read(qint64(kMaxClipBytes) + 1);
    const WavCheck check =
        checkWav({reinterpret_cast<const std::uint8_t*>(bytes.constData()), size_t(bytes.size())});
    if (!check) {
        refuse(path, QString::fromStdString(check.refusal));
        return;
    }
    const QAudioFormat format = formatOf(check.clip);
    if (sink_ && format_ != format) {
        close();
    }
    format_ = format;
    samples_ = QByteArray(reinterpret_cast<const char*>(check.clip.samples.data()),
                          qsizetype(check.clip.samples.size()));
    if constexpr (std::endian::native == std::endian::big) {
        if (check.clip.bitsPerSample == 16) {
            for (qsizetype i = 0; i + 1 < samples_.size(); i += 2) {
                std::swap(samples_[i], samples_[i + 1]);
            }
        }
    }
    // Qt's PulseAudio stream asks at every start for the buffer its last stream was granted,
    // which the server shrinks each time until the clip stalls: ask for a tenth of a second
    // afresh at each play. The whole clip goes to the server at once all the same.
    bufferBytes_ = format.bytesForDuration(100'000);
    lengthMs_ = format.durationForBytes(qint32(samples_.size())) / 1000;
    playedMs_ = -1;
}

bool SinkPlayer::play(const QAudioDevice& output, qint64 askedMs) {
    // Still playing by the clip's own length between clicks rather than by the stream's state,
    // which lags behind what is heard when a stream starts late, nor by when this thread got to
    // it: a cue asked once the clip has ended restarts it.
    if (samples_.isEmpty() || (playedMs_ >= 0 && askedMs - playedMs_ < lengthMs_)) {
        return true;
    }
    if (output.isNull()) {
        return false;
    }
    // A stream is bound to its output for good: when the desktop moves sound elsewhere, a new one.
    if (sink_ && sinkOutput_ != output) {
        retire(std::exchange(sink_, nullptr));
    }
    if (!sink_) {
        sink_ = new QAudioSink(output, format_);
        sinkOutput_ = output;
    }
    playedMs_ = askedMs;
    sink_->setBufferSize(bufferBytes_);
    QIODevice* stream = sink_->start();
    if (!stream) {
        playedMs_ = -1;
        return false;
    }
    for (qsizetype at = 0; at < samples_.size();) {
        const qint64 written = stream->write(samples_.constData() + at, samples_.size() - at);
        if (written <= 0) {
            break;
        }
        at += qsizetype(written);
    }
    return true;
}

void SinkPlayer::close() {
    if (sink_) {
        retire(std::exchange(sink_, nullptr));
    }
    samples_.clear();
    playedMs_ = -1;
}

} // namespace forca
