// SPDX-License-Identifier: MIT
// Real sound: a private PulseAudio with a null sink, recorded from its monitor while the game's
// players play. Whole games and broken clips run the real window as a child process, so that a
// hang fails the test instead of stopping the suite. A private server that does not come up fails
// the table with its log.
#include "Application.h"
#include "Drive.h"
#include "Harness.h"
#include "Modules.h"
#include "Pulse.h"
#include "TestMain.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

namespace forca::testing {

namespace {

constexpr double kFloor = 0.005;

// Seconds between the first and the last audible 50 ms.
double audibleSpan(const Samples& s) {
    const std::size_t window = kRate / 20;
    std::ptrdiff_t first = -1, last = -1;
    for (std::size_t w = 0; (w + 1) * window <= s.size(); ++w) {
        double sum = 0;
        for (std::size_t i = w * window; i < (w + 1) * window; ++i) {
            sum += double(s[i]) * s[i];
        }
        if (std::sqrt(sum / window) > kFloor) {
            last = std::ptrdiff_t(w);
            first = first < 0 ? last : first;
        }
    }
    return first < 0 ? 0 : double(last - first + 1) * 0.05;
}

void makeBadClip(const QString& kind, const QString& path) {
    QFile good(clip("certa.wav"));
    QVERIFY(good.open(QIODevice::ReadOnly));
    QByteArray bytes = good.readAll();
    const auto write = [&](const QByteArray& content) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    };
    if (kind == u"truncated header") {
        write(bytes.left(30));
    } else if (kind == u"truncated data") {
        write(bytes.left(5000));
    } else if (kind == u"data beyond the file") {
        bytes[40] = char(0xff);
        bytes[41] = char(0xff);
        bytes[42] = char(0x7f); // the data chunk claims 8 MB
        write(bytes);
    } else if (kind == u"20 bytes") {
        write(bytes.left(20));
    } else if (kind == u"empty") {
        write({});
    } else if (kind == u"garbage") {
        QByteArray noise(30000, '\0');
        QRandomGenerator random(10);
        for (char& c : noise) {
            c = char(random.bounded(256));
        }
        write(noise);
    } else if (kind == u"not PCM") {
        bytes[20] = 0x55; // MPEG layer 3
        write(bytes);
    } else if (kind == u"no channels") {
        bytes[22] = 0;
        write(bytes);
    } else if (kind == u"huge") {
        write(bytes);
        QFile file(path);
        QVERIFY(file.resize(qint64(2) << 30)); // sparse: takes no room on disk
    } else if (kind == u"folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == u"FIFO") {
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == u"link to /dev/zero") {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else {
        QCOMPARE(kind, QStringLiteral("missing"));
    }
}

// How many of the game's inputs on the server are running (not paused); -1 when it cannot tell.
int gameInputsRunning() {
    QString listing;
    if (!PrivatePulse::pactl({QStringLiteral("--format=json"), QStringLiteral("list"),
                              QStringLiteral("sink-inputs")},
                             &listing)) {
        return -1;
    }
    int running = 0;
    for (const QJsonValue input : QJsonDocument::fromJson(listing.toUtf8()).array()) {
        const QJsonObject properties = input[u"properties"].toObject();
        if (properties[u"application.name"].toString() == u"Forca" && !input[u"corked"].toBool()) {
            ++running;
        }
    }
    return running;
}

} // namespace

class AudioTest : public QObject {
    Q_OBJECT

    PrivatePulse pulse_;
    Recorder recorder_;
    SoundFactory* module_ = nullptr;

  private Q_SLOTS:
    void initTestCase() {
        const QString why = pulse_.start();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        module_ = soundModule(QStringLiteral(FORCA_SOUND_MODULE))();
        QVERIFY(module_);
    }

    void everyClipIsHeard_data() {
        QTest::addColumn<QString>("file");
        for (const char* name : {"certa.wav", "erro.wav", "aplausos5.wav", "vaia2.wav"}) {
            QTest::newRow(name) << clip(name);
        }
    }

    void everyClipIsHeard() {
        QFETCH(QString, file);
        const auto player = module_->makePlayer();
        player->open(file);
        recorder_.start();
        player->play();
        QTest::qWait(1200);
        const Samples heard = recorder_.stop();
        player->close();
        QVERIFY2(loudest(heard) > 0.02, qPrintable(QString::number(loudest(heard))));
    }

    void aPlayingCueIsNotRestartedButAnEndedOneIs() {
        const auto player = module_->makePlayer();
        player->open(clip("erro.wav")); // 0.42 s
        recorder_.start();
        player->play();
        QTest::qWait(250);
        player->play(); // still playing: goes on, where a restart would sound 0.67 s in all
        QTest::qWait(900);
        const Samples once = recorder_.stop();
        QVERIFY2(audibleSpan(once) < 0.58, qPrintable(QString::number(audibleSpan(once))));
        QVERIFY(audibleSpan(once) > 0.3);

        recorder_.start();
        player->play(); // ended: plays again from the start
        QTest::qWait(900);
        QVERIFY(audibleSpan(recorder_.stop()) > 0.3);
        player->close();
    }

    // At rest nothing of the game runs on the output, so that it can go to sleep; and a cue
    // after the rest is heard whole.
    void aRestingGameLeavesTheOutputAsleep() {
        const auto player = module_->makePlayer();
        player->open(clip("erro.wav"));
        for (int cue = 0; cue < 2; ++cue) {
            recorder_.start();
            player->play();
            QTest::qWait(700);
            const Samples heard = recorder_.stop();
            QVERIFY2(audibleSpan(heard) > 0.3, qPrintable(QString::number(audibleSpan(heard))));
            QTRY_COMPARE_WITH_TIMEOUT(gameInputsRunning(), 0, 20000);
        }
        player->close();
    }

    // A new game opens its clips again, which silences what the last one still plays: a cue
    // asked before its clip was read, and one asked after.
    void openingAgainSilencesTheLastCue() {
        const auto player = module_->makePlayer();
        for (int cue = 0; cue < 2; ++cue) {
            recorder_.start();
            if (cue == 0) {
                player->open(clip("aplausos5.wav")); // 3.6 s; asked before it is read
            }
            player->play();
            QTest::qWait(600);
            const long long reopened = monotonicMs();
            player->open(clip("aplausos5.wav"));
            QTest::qWait(1000);
            const Samples heard = recorder_.stop();
            // Some room on each side for the recorder's own delay.
            const auto at = [&](long long ms) {
                return heard.begin() + std::clamp<std::ptrdiff_t>(recorder_.roughPosition(ms), 0,
                                                                  std::ptrdiff_t(heard.size()));
            };
            const Samples before(heard.begin(), at(reopened - 200));
            const Samples after(at(reopened + 300), heard.end());
            QVERIFY2(loudest(before) > 0.02, qPrintable(QStringLiteral("cue %1 unheard").arg(cue)));
            QVERIFY2(loudest(after) < kFloor,
                     qPrintable(QStringLiteral("cue %1: %2").arg(cue).arg(loudest(after))));
        }
        player->close();
    }

    void somMutesTheGame() {
        FormSettings settings;
        settings.soundDir = QStringLiteral(FORCA_SOURCE_SOUNDS);
        settings.loadSound = [this] { return module_; };
        Harness h(std::move(settings));
        h.form->CheckBox1->setChecked(false);
        h.start(QStringLiteral("Noé"), QStringLiteral("arca"));
        recorder_.start();
        h.guess(u"NAB");
        QTest::qWait(900);
        const Samples muted = recorder_.stop();
        QVERIFY2(loudest(muted) < kFloor, qPrintable(QString::number(loudest(muted))));
    }

    // Each cue of two won and two lost games in one run, at its click: the players must not
    // wear out after a few cues.
    void wholeGamesHearEveryCue() {
        QList<Step> steps;
        for (int round = 0; round < 2; ++round) {
            steps += wonGame();
            steps.append({QStringLiteral("reset"), {}});
            steps += lostGame();
            steps.append({QStringLiteral("reset"), {}});
        }
        recorder_.start();
        const Run run = drive(QStringLiteral(FORCA_SOURCE_SOUNDS), 800, steps);
        const Samples heard = recorder_.stop();
        QVERIFY(run.finished);
        QCOMPARE(run.exitCode, 0);
        const QStringList missing = missingCues(heard, recorder_, run, steps);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
        QVERIFY2(run.stderrLines.isEmpty(), qPrintable(run.stderrLines.join(u'\n')));
    }

    void badClipsNeverHoldTheGame_data() {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"truncated header", "truncated data", "data beyond the file",
                                 "20 bytes", "empty", "garbage", "not PCM", "no channels", "huge",
                                 "folder", "FIFO", "link to /dev/zero", "missing"}) {
            QTest::newRow(kind) << QString::fromLatin1(kind);
        }
    }

    // The window resets twice and closes at once, a lost game plays with its other cues heard,
    // and one line names the refused file.
    void badClipsNeverHoldTheGame() {
        QFETCH(QString, kind);
        QTemporaryDir folder;
        for (const char* name : {"erro.wav", "aplausos5.wav", "vaia2.wav"}) {
            QVERIFY(QFile::copy(clip(name), folder.filePath(QLatin1String(name))));
        }
        const QString bad = folder.filePath(QStringLiteral("certa.wav"));
        makeBadClip(kind, bad);
        QList<Step> steps{{QStringLiteral("reset"), {}}, {QStringLiteral("reset"), {}}};
        steps += lostGame({});
        steps.append({QStringLiteral("wait"), {}}); // for the booing to be heard
        steps.append({QStringLiteral("close"), {}});

        recorder_.start();
        const Run run = drive(folder.path(), 500, steps);
        const Samples heard = recorder_.stop();
        QVERIFY2(run.finished, "the game hung");
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.done.size(), steps.size());
        for (qsizetype i = 0; i < steps.size(); ++i) {
            if (steps[i].action == u"reset" || steps[i].action == u"close") {
                QVERIFY2(run.ends[i] - run.begins[i] < 1000,
                         qPrintable(QStringLiteral("%1 took %2 ms")
                                        .arg(steps[i].action)
                                        .arg(run.ends[i] - run.begins[i])));
            }
        }
        QVERIFY2(run.stderrLines.size() == 1 && run.stderrLines[0].contains(bad),
                 qPrintable(run.stderrLines.join(u'\n')));
        const QStringList missing = missingCues(heard, recorder_, run, steps);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
    }

    void withoutAServerOneLine() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent"));
        QList<Step> steps{{QStringLiteral("start:Noé:arca"), {}},
                          {QStringLiteral("A"), {}},
                          {QStringLiteral("N"), {}},
                          {QStringLiteral("reset"), {}},
                          {QStringLiteral("close"), {}}};
        const Run run = drive(QStringLiteral(FORCA_SOURCE_SOUNDS), 300, steps, environment);
        QVERIFY2(run.finished, "the game hung");
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.done.size(), steps.size());
        QVERIFY2(run.stderrLines.size() == 1 && run.stderrLines[0].contains(u"sem saída de áudio"),
                 qPrintable(run.stderrLines.join(u'\n')));
    }
};

} // namespace forca::testing

FORCA_TEST_MAIN(forca::testing::AudioTest)

#include "AudioTest.moc"
