// SPDX-License-Identifier: MIT
// A private PulseAudio with a null sink for the audio tests, a recorder of what reaches it, and a
// finder of each clip's onset in the recording.
#pragma once

#include "WavFile.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

namespace forca::testing {

inline constexpr int kRate = 22050;

// The clock the game driver stamps its actions with.
inline long long monotonicMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000LL + t.tv_nsec / 1000000;
}

class PrivatePulse {
  public:
    // Empty when it runs; else why not, for QSKIP.
    QString start() {
        if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty()) {
            return QStringLiteral("pulseaudio or parec is not installed: no real audio test");
        }
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
        qputenv("PULSE_RUNTIME_PATH", (runtime_.path() + QStringLiteral("/pulse")).toUtf8());
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_.start(QStringLiteral("pulseaudio"),
                      {QStringLiteral("--daemonize=no"), QStringLiteral("-n"),
                       QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--log-level=error"),
                       QStringLiteral("--load=module-native-protocol-unix"),
                       QStringLiteral("--load=module-null-sink sink_name=forca")});
        if (!server_.waitForStarted()) {
            return QStringLiteral("PulseAudio could not be started: no real audio test");
        }
        for (int i = 0; i < 100 && server_.state() == QProcess::Running; ++i) {
            QProcess pactl;
            pactl.start(QStringLiteral("pactl"), {QStringLiteral("info")});
            if (pactl.waitForFinished() && pactl.exitCode() == 0) {
                warmUp();
                return {};
            }
            QTest::qWait(100);
        }
        return QStringLiteral("PulseAudio did not come up: no real audio test");
    }

    ~PrivatePulse() {
        if (server_.state() == QProcess::Running) {
            server_.terminate();
            server_.waitForFinished(5000);
        }
    }

  private:
    // A new server starts its first stream late: play it now, as a long-running server has.
    static void warmUp() {
        QProcess pacat;
        pacat.start(QStringLiteral("pacat"),
                    {QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                     QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("--channels=1")});
        if (pacat.waitForStarted()) {
            pacat.write(QByteArray(kRate, '\0')); // half a second of silence
            pacat.closeWriteChannel();
            pacat.waitForFinished(5000);
        }
    }

    QTemporaryDir runtime_;
    QProcess server_;
};

// Samples as floats in [-1, 1).
using Samples = std::vector<float>;

inline Samples fromPcm16(const std::uint8_t* data, std::size_t bytes) {
    Samples out(bytes / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = float(std::int16_t(data[2 * i] | data[2 * i + 1] << 8)) / 32768.f;
    }
    return out;
}

// What reaches the null sink, mono at kRate.
class Recorder {
  public:
    void start() {
        // A null sink with nothing to play stops its clock, and the recording would skip those
        // moments: a stream of silence keeps it going, with a short latency, as a sound card's.
        silence_.setStandardInputFile(QStringLiteral("/dev/zero"));
        silence_.start(QStringLiteral("pacat"),
                       {QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                        QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("--channels=1"),
                        QStringLiteral("--latency-msec=20")});
        QVERIFY(silence_.waitForStarted());
        // To a file: the test may be busy waiting for the game while parec writes.
        file_ = std::make_unique<QTemporaryFile>();
        QVERIFY(file_->open());
        parec_.setStandardOutputFile(file_->fileName());
        parec_.start(QStringLiteral("parec"),
                     {QStringLiteral("--device=forca.monitor"), QStringLiteral("--format=s16le"),
                      QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("--channels=1"),
                      QStringLiteral("--latency-msec=20")});
        QVERIFY(parec_.waitForStarted());
        // Recording for a fifth of a second, and the clock time of its first sample from that.
        for (int i = 0; i < 250; ++i) {
            QTest::qWait(20);
            if (const qint64 bytes = QFileInfo(file_->fileName()).size(); bytes >= kRate * 2 / 5) {
                startedMs_ = monotonicMs() - bytes / 2 * 1000 / kRate;
                return;
            }
        }
        QFAIL("parec records nothing");
    }

    // Where in the recording a moment on the monotonic clock falls, near enough to search from.
    std::ptrdiff_t roughPosition(long long ms) const {
        return std::ptrdiff_t((ms - startedMs_) * kRate / 1000);
    }

    Samples stop() {
        QTest::qWait(500);
        parec_.terminate();
        parec_.waitForFinished();
        silence_.terminate();
        silence_.waitForFinished();
        const QByteArray raw = file_->readAll();
        return fromPcm16(reinterpret_cast<const std::uint8_t*>(raw.constData()),
                         std::size_t(raw.size()));
    }

  private:
    QProcess silence_, parec_;
    std::unique_ptr<QTemporaryFile> file_;
    long long startedMs_ = 0;
};

// The loudness of the loudest 50 ms, as a fraction of full scale.
inline double loudest(const Samples& s) {
    double best = 0;
    const std::size_t window = kRate / 20;
    for (std::size_t start = 0; start + window <= s.size(); start += window) {
        double sum = 0;
        for (std::size_t i = start; i < start + window; ++i) {
            sum += double(s[i]) * s[i];
        }
        best = std::max(best, std::sqrt(sum / window));
    }
    return best;
}

// 150 ms of a clip, from `lag` samples after it becomes audible: what identifies it in a
// recording.
inline Samples clipExcerpt(const QString& path, std::size_t lag) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    const WavCheck wav =
        checkWav({reinterpret_cast<const std::uint8_t*>(bytes.constData()), size_t(bytes.size())});
    if (!wav || wav.clip.bitsPerSample != 16 || wav.clip.channels != 1 ||
        wav.clip.sampleRate != kRate) {
        return {};
    }
    const Samples all = fromPcm16(wav.clip.samples.data(), wav.clip.samples.size());
    std::size_t first = 0;
    while (first < all.size() && std::abs(all[first]) < 0.02f) {
        ++first;
    }
    first = std::min(first + lag, all.size());
    const std::size_t length = std::min<std::size_t>(kRate * 15 / 100, all.size() - first);
    return Samples(all.begin() + std::ptrdiff_t(first),
                   all.begin() + std::ptrdiff_t(first + length));
}

// Where and how well a clip's onset matches a recording: the best normalised correlation at a
// sample position between from and to; or, given a threshold, the first place it is reached.
struct Match {
    std::size_t at = 0;
    double score = 0;
};

inline Match findOnset(const Samples& recording, const Samples& onset, std::size_t from,
                       std::size_t to, double first = 2) {
    Match best;
    const std::size_t n = onset.size();
    if (n == 0 || recording.size() < n) {
        return best;
    }
    to = std::min(to, recording.size() - n);
    double onsetEnergy = 0;
    for (float v : onset) {
        onsetEnergy += double(v) * v;
    }
    std::vector<double> energy(recording.size() + 1); // running sum of squares
    for (std::size_t i = 0; i < recording.size(); ++i) {
        energy[i + 1] = energy[i] + double(recording[i]) * recording[i];
    }
    const auto score = [&](std::size_t p) {
        double dot = 0;
        for (std::size_t i = 0; i < n; ++i) {
            dot += double(recording[p + i]) * onset[i];
        }
        const double e = energy[p + n] - energy[p];
        return e > 1e-9 ? dot / std::sqrt(e * onsetEnergy) : 0.0;
    };
    // Coarse, then fine around the best coarse position.
    constexpr std::size_t kStep = 4;
    for (std::size_t p = from; p <= to; p += kStep) {
        if (const double s = score(p); s > best.score) {
            best = {p, s};
        } else if (best.score >= first) {
            break; // past the first peak
        }
    }
    const std::size_t centre = best.at;
    for (std::size_t p = centre > kStep ? centre - kStep : 0; p <= std::min(to, centre + kStep);
         ++p) {
        if (const double s = score(p); s > best.score) {
            best = {p, s};
        }
    }
    return best;
}

} // namespace forca::testing
