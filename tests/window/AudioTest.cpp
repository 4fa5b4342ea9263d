// Real sound: a private PulseAudio with a null sink, recorded from its monitor while the game's
// players play. Skipped, loudly, where no PulseAudio can be started.
#include "Application.h"
#include "Harness.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>

namespace forca::testing {

// Each test brackets its cue with startRecording() and stopRecording(), which share recorder_ and
// started_ and turn the captured samples into a list of loudness levels. loudest() and
// audibleSpan() then judge whether a cue sounded and for how long. initTestCase() must first bring
// the private server up, since the recorder and the players reach it through environment variables
// set there. The later tests drive EffectPlayer directly, then through a whole game window.
class AudioTest : public QObject {
    Q_OBJECT

    static constexpr int kRate = 22050;
    QTemporaryDir runtime_;
    QProcess pulse_;
    QProcess recorder_;
    QElapsedTimer started_;

    void startRecording() {
        recorder_.start(QStringLiteral("parec"),
                        {QStringLiteral("--device=forca.monitor"), QStringLiteral("--format=s16le"),
                         QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("--channels=1"),
                         QStringLiteral("--latency-msec=20")});
        QVERIFY(recorder_.waitForStarted());
        started_.start();
        // Recording runs for a moment before the caller plays its cue, so the start of the sound
        // is not lost. This wait counts towards the three seconds that stopRecording() measures
        // from started_.
        QTest::qWait(300);
    }

    // The recording's loudness, in 50 ms windows, as a fraction of full scale.
    QList<double> stopRecording() {
        // The null sink hands its monitor over in blocks of up to two seconds.
        QTest::qWait(std::max<qint64>(0, 3000 - started_.elapsed()));
        // The recorder has to finish before its output is read, otherwise samples still in flight
        // would be missing from the levels.
        recorder_.terminate();
        recorder_.waitForFinished();
        const QByteArray raw = recorder_.readAllStandardOutput();
        const auto* samples = reinterpret_cast<const qint16*>(raw.constData());
        // Mono 16-bit samples take two bytes each. The integer division makes a window 22050 / 20
        // = 1102 samples, a hair under 50 ms.
        const qsizetype count = raw.size() / 2, window = kRate / 20;
        QList<double> levels;
        // A last window that is not full is dropped, so a recording shorter than 1102 samples
        // gives an empty list.
        for (qsizetype start = 0; start + window <= count; start += window) {
            double sum = 0;
            for (qsizetype i = start; i < start + window; ++i) {
                sum += double(samples[i]) * samples[i];
            }
            // Root mean square over full scale: a steady level of 3277 gives about 0.1, and
            // digital silence gives 0.
            levels.append(std::sqrt(sum / window) / 32768.0);
        }
        return levels;
    }

    static double loudest(const QList<double>& levels) {
        return levels.isEmpty() ? 0 : *std::max_element(levels.begin(), levels.end());
    }

    // Seconds between the first and the last audible window.
    static double audibleSpan(const QList<double>& levels) {
        // Quiet windows between two audible ones count towards the span. With windows 6 to 14
        // audible the result is (14 - 6 + 1) * 0.05 = 0.45 s; with none above kFloor, first stays
        // -1 and the result is 0.
        qsizetype first = -1, last = -1;
        for (qsizetype i = 0; i < levels.size(); ++i) {
            if (levels[i] > kFloor) {
                last = i;
                first = first < 0 ? i : first;
            }
        }
        return first < 0 ? 0 : (last - first + 1) * 0.05;
    }

    // Levels up to this count as silence; it is about 164 on the 16-bit scale. The tests that
    // expect a sound ask for 0.02, four times as much.
    static constexpr double kFloor = 0.005;

    static QString clip(const char* name) {
        return QStringLiteral(FORCA_SOURCE_SOUNDS "/") + QLatin1String(name);
    }

  private Q_SLOTS:
    // A QSKIP here keeps the test functions from running at all, so they may take a working server
    // for granted.
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty()) {
            QSKIP("pulseaudio or parec is not installed: no real audio test");
        }
        // Set before any process or player starts: the server, pactl and parec inherit these
        // variables, and the players in this process read the same ones, so all meet at the
        // private socket and not at the user's own server.
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
        qputenv("PULSE_RUNTIME_PATH", (runtime_.path() + QStringLiteral("/pulse")).toUtf8());
        pulse_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Staying in the foreground keeps the server a child that pulse_ can watch and terminate.
        // The -n option leaves out the default configuration, so only the two modules named here
        // are loaded, and an idle time of -1 stops the server from quitting while no client is
        // connected.
        pulse_.start(QStringLiteral("pulseaudio"),
                     {QStringLiteral("--daemonize=no"), QStringLiteral("-n"),
                      QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--log-level=error"),
                      QStringLiteral("--load=module-native-protocol-unix"),
                      QStringLiteral("--load=module-null-sink sink_name=forca")});
        if (!pulse_.waitForStarted()) {
            QSKIP("PulseAudio could not be started: no real audio test");
        }
        // A started process may not accept clients yet, so pactl is asked until it succeeds, up to
        // 100 times with 100 ms between tries. If the server has exited meanwhile, the loop ends
        // early and the tests are skipped.
        for (int i = 0; i < 100; ++i) {
            if (QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("info")}) == 0) {
                return;
            }
            if (pulse_.state() != QProcess::Running) {
                break;
            }
            QTest::qWait(100);
        }
        QSKIP("PulseAudio did not come up: no real audio test");
    }

    void cleanupTestCase() {
        if (pulse_.state() == QProcess::Running) {
            pulse_.terminate();
            pulse_.waitForFinished(5000);
        }
    }

    void everyClipIsHeard_data() {
        QTest::addColumn<QString>("file");
        for (const char* name : {"certa.wav", "erro.wav", "aplausos5.wav", "vaia2.wav"}) {
            QTest::newRow(name) << clip(name);
        }
    }

    void everyClipIsHeard() {
        QFETCH(QString, file);
        EffectPlayer player;
        player.open(file);
        QTest::qWait(300);
        startRecording();
        player.play();
        QTest::qWait(1200);
        const auto levels = stopRecording();
        player.close();
        QVERIFY2(loudest(levels) > 0.02, qPrintable(QStringLiteral("loudest %1 of %2 windows")
                                                        .arg(loudest(levels))
                                                        .arg(levels.size())));
    }

    void aPlayingCueIsNotRestartedButAnEndedOneIs() {
        EffectPlayer player;
        player.open(clip("erro.wav")); // 0.42 s
        QTest::qWait(300);
        startRecording();
        player.play();
        QTest::qWait(250);
        player.play(); // still playing: goes on, where a restart would sound 0.67 s in all
        QTest::qWait(900);
        const auto once = stopRecording();
        // The 0.42 s clip can touch at most ten 50 ms windows, or 0.5 s, while a restart at 0.25 s
        // would stretch the sound to 0.67 s. The limit of 0.58 lies between the two.
        QVERIFY2(audibleSpan(once) < 0.58, qPrintable(QString::number(audibleSpan(once))));
        // The lower bound catches a second play() that cuts the cue short or silences it.
        QVERIFY(audibleSpan(once) > 0.3);

        startRecording();
        player.play(); // ended: plays again from the start
        QTest::qWait(900);
        const auto again = stopRecording();
        QVERIFY(audibleSpan(again) > 0.3);
        player.close();
    }

    void theGameIsHeardAndSomMutesIt() {
        FormSettings settings;
        settings.soundDir = QStringLiteral(FORCA_SOURCE_SOUNDS);
        // The window gets real players here, so the cues reach the null sink and can be recorded.
        settings.makePlayer = [] { return std::make_unique<EffectPlayer>(); };
        Harness h(std::move(settings));
        QTest::qWait(300);
        h.start(QStringLiteral("Noé"), QStringLiteral("arca"));
        // Each call makes a recording of its own, so the sound of one guess cannot pass for that
        // of the next.
        const auto heard = [&](QStringView keys) {
            startRecording();
            h.guess(keys);
            QTest::qWait(900);
            return loudest(stopRecording()) > 0.02;
        };
        QVERIFY2(heard(u"N"), "a right guess");
        QVERIFY2(heard(u"A"), "a miss");
        QVERIFY2(heard(u"OE"), "a win");

        h.click(h.form->Button2);
        h.start(QStringLiteral("Noé"), QStringLiteral("arca"));
        // None of these six letters is in the word, and six misses complete a loss.
        QVERIFY2(heard(u"ABCDFG"), "a loss");

        h.click(h.form->Button2);
        h.form->CheckBox1->setChecked(false);
        h.start(QStringLiteral("Noé"), QStringLiteral("arca"));
        startRecording();
        // One right letter and two misses, so both kinds of cue have a chance to break the
        // silence. The check below uses the stricter kFloor, not 0.02.
        h.guess(u"NAB");
        QTest::qWait(900);
        const auto muted = stopRecording();
        QVERIFY2(loudest(muted) < kFloor, qPrintable(QString::number(loudest(muted))));
    }
};

} // namespace forca::testing

int main(int argc, char** argv) {
    forca::Application application(argc, argv);
    forca::testing::AudioTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "AudioTest.moc"
