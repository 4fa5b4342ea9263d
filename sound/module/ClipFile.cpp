// SPDX-License-Identifier: MIT
#include "ClipFile.h"

#include "Log.h"
#include "WavFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <cstdint>

namespace forca {

namespace {

// Each file is read once per run, so this is said once per file however often the window resets.
std::nullopt_t refuse(const QString& path, const QString& why) {
    qCWarning(lcSound).noquote()
        << QStringLiteral("som recusado, o jogo segue sem ele: %1 (%2)").arg(path, why);
    return std::nullopt;
}

} // namespace

std::optional<Clip> readClip(const QString& path) {
    // Only a regular file in the fixed folder: never a device, a pipe or a folder that would hold
    // the read, nor a relative name that depends on where the game was started.
    const QFileInfo info(path);
    if (!info.isAbsolute() || !info.exists()) {
        return refuse(path, QStringLiteral("arquivo não encontrado"));
    }
    if (!info.isFile()) {
        return refuse(path, QStringLiteral("não é um arquivo comum"));
    }
    if (info.size() > qint64(kMaxClipBytes)) {
        return refuse(path, QStringLiteral("arquivo grande demais"));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return refuse(path, file.errorString());
    }
    const QByteArray bytes = file.read(qint64(kMaxClipBytes) + 1);
    const WavCheck check =
        checkWav({reinterpret_cast<const std::uint8_t*>(bytes.constData()), size_t(bytes.size())});
    if (!check) {
        return refuse(path, QString::fromStdString(check.refusal));
    }
    Clip clip;
    // The file's own order: little-endian, as the server is told.
    clip.layout.format = check.clip.bitsPerSample == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;
    clip.layout.rate = std::uint32_t(check.clip.sampleRate);
    clip.layout.channels = std::uint8_t(check.clip.channels);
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

} // namespace forca
