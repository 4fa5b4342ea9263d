// SPDX-License-Identifier: MIT
#include "ClipPlayer.h"

#include "Log.h"
#include "WavFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

#include <cstdint>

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

SampleLayout layoutOf(const WavClip& clip) {
    SampleLayout layout{};
    // The file's own order: little-endian, as the server is told.
    layout.format = clip.bitsPerSample == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;
    layout.rate = std::uint32_t(clip.sampleRate);
    layout.channels = std::uint8_t(clip.channels);
    return layout;
}

} // namespace

std::optional<CachedClip> readClip(const QString& path) {
    // Only a regular file in the fixed folder: never a device, a pipe or a folder that would hold
    // the game on its read, nor a relative name that depends on where the game was started.
    const QFileInfo info(path);
    if (!info.isAbsolute() || !info.exists()) {
        refuse(path, QStringLiteral("arquivo não encontrado"));
        return std::nullopt;
    }
    if (!info.isFile()) {
        refuse(path, QStringLiteral("não é um arquivo comum"));
        return std::nullopt;
    }
    if (info.size() > qint64(kMaxClipBytes)) {
        refuse(path, QStringLiteral("arquivo grande demais"));
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        refuse(path, file.errorString());
        return std::nullopt;
    }
    const QByteArray bytes = file.read(qint64(kMaxClipBytes) + 1);
    const WavCheck check =
        checkWav({reinterpret_cast<const std::uint8_t*>(bytes.constData()), size_t(bytes.size())});
    if (!check) {
        refuse(path, QString::fromStdString(check.refusal));
        return std::nullopt;
    }
    CachedClip clip;
    clip.layout = layoutOf(check.clip);
    clip.samples = QByteArray(reinterpret_cast<const char*>(check.clip.samples.data()),
                              qsizetype(check.clip.samples.size()));
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArray::number(clip.layout.format) + ' ' +
                 QByteArray::number(clip.layout.rate) + ' ' +
                 QByteArray::number(clip.layout.channels) + ' ');
    hash.addData(clip.samples);
    clip.name = "forca-" + hash.result().toHex().left(16);
    return clip;
}

ClipPlayer::~ClipPlayer() {
    close();
}

int ClipPlayer::reopen() {
    const std::scoped_lock lock(mutex_);
    stop();
    reading_ = true;
    return ++ticket_;
}

void ClipPlayer::ready(int ticket, const std::optional<CachedClip>& clip) {
    const std::scoped_lock lock(mutex_);
    if (ticket != ticket_) {
        return;
    }
    reading_ = false;
    if (clip) {
        PulseLink::instance().keep(*clip);
        name_ = clip->name;
        lengthMs_ = clip->lengthMs();
    }
}

std::optional<PulseLink::Cue> ClipPlayer::play(qint64 askedMs) {
    const std::scoped_lock lock(mutex_);
    if (reading_) {
        return std::nullopt;
    }
    // Still playing by the clip's own length between clicks: a cue asked once the clip has ended
    // restarts it.
    if (name_.isEmpty() || playing(askedMs)) {
        return PulseLink::Cue::Quiet;
    }
    const PulseLink::Cue cue = PulseLink::instance().play(name_, askedMs);
    if (cue == PulseLink::Cue::Asked) {
        playedMs_ = askedMs;
    }
    return cue;
}

void ClipPlayer::close() {
    const std::scoped_lock lock(mutex_);
    stop();
    reading_ = false;
    ++ticket_;
}

void ClipPlayer::stop() {
    if (!name_.isEmpty() && playing(PulseLink::steadyMs())) {
        PulseLink::instance().stop(name_);
    }
    name_.clear();
    playedMs_ = -1;
}

} // namespace forca
