// SPDX-License-Identifier: MIT
// A private PulseAudio with a null sink for the audio tests, a recorder of what reaches it, and a
// finder of each clip's onset in the recording.
#pragma once

#include "WavFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <memory>
#include <sys/prctl.h>
#include <vector>

namespace forca::testing {

inline constexpr int kRate = 22050;

// The clock the game driver stamps its actions with.
inline long long monotonicMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000LL + t.tv_nsec / 1000000;
}

// A private sound server, PulseAudio or PipeWire with its PulseAudio face, with null sinks named
// as asked, the first of them the default.
class PrivatePulse {
  public:
    enum class Kind { PulseAudio, PipeWire };

    // Empty when it runs; else why not, with the servers' own logs, for the test to fail on: an
    // installed server that does not come up is a fault of the machine or of this fixture, and
    // it is tried three times before it is called one. Whether the programs are installed at
    // all is asked before the test runs (see CMakeLists.txt).
    QString start(Kind kind = Kind::PulseAudio,
                  const QStringList& sinks = {QStringLiteral("forca")}) {
        kind_ = kind;
        sinks_ = sinks;
        QString why;
        for (int attempt = 1; attempt <= 3; ++attempt) {
            why = tryStart();
            if (why.isEmpty()) {
                return {};
            }
            why = QStringLiteral("try %1: %2\n%3").arg(attempt).arg(why, logs());
            // On standard output, where a table that fails on any warning still shows it.
            std::printf("%s\n", qPrintable(why));
            std::fflush(stdout);
            stop();
        }
        return why;
    }

    // The process the game talks to.
    qint64 pid() const { return server_.processId(); }

    // Killed, for good until startServer.
    void kill() {
        server_.kill();
        server_.waitForFinished(5000);
    }

    // (Again) the server the game talks to, with its sinks.
    QString startServer() {
        QStringList arguments;
        if (kind_ == Kind::PulseAudio) {
            arguments = {QStringLiteral("--daemonize=no"), QStringLiteral("-n"),
                         QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--log-level=error"),
                         QStringLiteral("--load=module-native-protocol-unix")};
        }
        if (!launch(server_,
                    kind_ == Kind::PulseAudio ? QStringLiteral("pulseaudio")
                                              : QStringLiteral("pipewire-pulse"),
                    arguments)) {
            return QStringLiteral("the sound server could not be started: ") +
                   server_.errorString();
        }
        for (int i = 0; i < 100 && server_.state() == QProcess::Running; ++i) {
            if (pactl({QStringLiteral("info")})) {
                for (const QString& sink : sinks_) {
                    addSink(sink);
                }
                if (!sinks_.isEmpty() && !makeDefault(sinks_.first())) {
                    return QStringLiteral("no default output within 10 s: under PipeWire, the "
                                          "session manager did not make one");
                }
                warmUp();
                return {};
            }
            QTest::qWait(100);
        }
        return server_.state() == QProcess::Running
                   ? QStringLiteral("the sound server did not answer within 10 s")
                   : QStringLiteral("the sound server ended (status %1)").arg(server_.exitCode());
    }

    // A new null sink; its module's number.
    QString addSink(const QString& name) {
        QString module;
        pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
               QStringLiteral("sink_name=") + name},
              &module);
        modules_[name] = module.trimmed();
        // PipeWire answers the load before the sink is in its graph: a recorder started then
        // finds no such device.
        for (int i = 0; i < 100; ++i) {
            QString sources;
            if (pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sources")},
                      &sources) &&
                sources.contains(name + QStringLiteral(".monitor"))) {
                break;
            }
            QTest::qWait(100);
        }
        return modules_[name];
    }

    void removeSink(const QString& name) {
        pactl({QStringLiteral("unload-module"), modules_.value(name)});
    }

    static bool pactl(const QStringList& arguments, QString* output = nullptr) {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"), arguments);
        const bool ok = pactl.waitForFinished(10000) && pactl.exitCode() == 0;
        if (output) {
            *output = QString::fromUtf8(pactl.readAllStandardOutput());
        }
        return ok;
    }

    ~PrivatePulse() { stop(); }

  private:
    QString tryStart() {
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
        qputenv("PULSE_RUNTIME_PATH", (runtime_.path() + QStringLiteral("/pulse")).toUtf8());
        if (kind_ == Kind::PipeWire) {
            // WirePlumber, which makes the default output, speaks on a session bus.
            const QString bus = runtime_.path() + QStringLiteral("/bus");
            QFile::remove(bus);
            qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + bus).toUtf8());
            if (!launch(bus_, QStringLiteral("dbus-daemon"),
                        {QStringLiteral("--session"), QStringLiteral("--nofork"),
                         QStringLiteral("--address=unix:path=") + bus})) {
                return QStringLiteral("dbus-daemon could not be started: ") + bus_.errorString();
            }
            for (int i = 0; i < 100 && !QFileInfo::exists(bus); ++i) {
                QTest::qWait(50);
            }
            if (!QFileInfo::exists(bus)) {
                return QStringLiteral("the session bus made no socket within 5 s");
            }
            // WirePlumber and the PulseAudio face connect once, at their start: one started before
            // PipeWire listens ends, or stays, without a default output or a link to it.
            const QString socket = runtime_.path() + QStringLiteral("/pipewire-0");
            if (!launch(pipewire_, QStringLiteral("pipewire"), {})) {
                return QStringLiteral("PipeWire could not be started");
            }
            for (int i = 0; i < 100 && !QFileInfo::exists(socket); ++i) {
                QTest::qWait(50);
            }
            if (!QFileInfo::exists(socket) ||
                !launch(wireplumber_, QStringLiteral("wireplumber"), {})) {
                return QStringLiteral("PipeWire made no socket within 5 s, or WirePlumber could "
                                      "not be started");
            }
        }
        return startServer();
    }

    // Every server ended, so that a new try or the next test starts clean.
    void stop() {
        for (QProcess* process : {&server_, &wireplumber_, &pipewire_, &bus_}) {
            if (process->state() == QProcess::Running) {
                ::kill(pid_t(process->processId()), SIGCONT);
                process->terminate();
                if (!process->waitForFinished(5000)) {
                    process->kill();
                    process->waitForFinished();
                }
            }
        }
    }

    // What the servers said, for a failure message.
    QString logs() const {
        QString all;
        for (const QString& name : {QStringLiteral("dbus-daemon"), QStringLiteral("pipewire"),
                                    QStringLiteral("wireplumber"), QStringLiteral("pipewire-pulse"),
                                    QStringLiteral("pulseaudio")}) {
            QFile log(logPath(name));
            if (log.open(QIODevice::ReadOnly)) {
                const QByteArray text = log.readAll().right(4000);
                all += QStringLiteral("--- %1:\n%2").arg(name, QString::fromLocal8Bit(text));
            }
        }
        return all;
    }

    QString logPath(const QString& program) const {
        return logs_.filePath(program + QStringLiteral(".log"));
    }

  private:
    bool launch(QProcess& process, const QString& program, const QStringList& arguments) {
        // Kept apart from the test's own output, and shown when a server does not come up.
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(logPath(program), QIODevice::Append);
        // A test stopped by its watchdog runs no destructor: its servers, which may hold ctest's
        // output open, go with it.
        process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        process.start(program, arguments);
        return process.waitForStarted();
    }

    // The output every stream goes to unless told. PipeWire's face answers at once but only names
    // it once WirePlumber has made it the default; until then, or if WirePlumber is wedged on a
    // busy machine, a cue has no output and a recorder records nothing.
    static bool makeDefault(const QString& sink) {
        pactl({QStringLiteral("set-default-sink"), sink});
        for (int i = 0; i < 100; ++i) {
            QString info;
            if (pactl({QStringLiteral("info")}, &info) &&
                info.contains(QStringLiteral("Default Sink: ") + sink + u'\n')) {
                return true;
            }
            QTest::qWait(100);
        }
        return false;
    }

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

    // Named by hand: the application's name, Qt's default, has spaces that a bus address may not.
    QTemporaryDir runtime_{QDir::tempPath() + QStringLiteral("/forca-sound-XXXXXX")};
    QTemporaryDir logsFolder_{QDir::tempPath() + QStringLiteral("/forca-sound-logs-XXXXXX")};
    QDir logs_{logsFolder_.path()};
    Kind kind_ = Kind::PulseAudio;
    QStringList sinks_;
    QMap<QString, QString> modules_;
    QProcess bus_, pipewire_, wireplumber_, server_;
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
    void start(const QString& sink = QStringLiteral("forca")) {
        // A server that has just made the sink may refuse streams to it for a moment (PipeWire
        // links its graph after it answers): a recorder that records nothing is started again.
        for (int attempt = 0; attempt < 4; ++attempt) {
            if (tryStart(sink)) {
                return;
            }
            halt();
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
    bool tryStart(const QString& sink) {
        // A null sink with nothing to play stops its clock, and the recording would skip those
        // moments: a stream of silence keeps it going, with a short latency, as a sound card's.
        silence_.setStandardInputFile(QStringLiteral("/dev/zero"));
        silence_.start(QStringLiteral("pacat"),
                       {QStringLiteral("--device=") + sink, QStringLiteral("--raw"),
                        QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(kRate),
                        QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20")});
        // To a file: the test may be busy waiting for the game while parec writes.
        file_ = std::make_unique<QTemporaryFile>();
        if (!silence_.waitForStarted() || !file_->open()) {
            return false;
        }
        parec_.setStandardOutputFile(file_->fileName());
        parec_.start(QStringLiteral("parec"),
                     {QStringLiteral("--device=%1.monitor").arg(sink),
                      QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(kRate),
                      QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20")});
        if (!parec_.waitForStarted()) {
            return false;
        }
        // Recording for a fifth of a second, and the clock time of its first sample from that.
        for (int i = 0; i < 150; ++i) {
            QTest::qWait(20);
            if (const qint64 bytes = QFileInfo(file_->fileName()).size(); bytes >= kRate * 2 / 5) {
                startedMs_ = monotonicMs() - bytes / 2 * 1000 / kRate;
                return true;
            }
        }
        return false;
    }

    void halt() {
        for (QProcess* p : {&parec_, &silence_}) {
            p->kill();
            p->waitForFinished();
        }
    }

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
