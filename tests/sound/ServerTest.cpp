// SPDX-License-Identifier: MIT
// The real game against a sound server that misbehaves as desktop ones do: stopped, deaf, its
// output gone or moved, killed and started again; under PulseAudio and under PipeWire. In every
// row the window keeps answering, Qt says nothing on standard error, and every cue asked once the
// server is well again is heard where the desktop sends sound. A row whose server does not come up
// fails with the server's log.
#include "Drive.h"
#include "Pulse.h"
#include "TestMain.h"

#include <QDir>
#include <QLocalServer>

#include <csignal>

namespace forca::testing {

namespace {

using Kind = PrivatePulse::Kind;

constexpr int kPace = 1000;

QList<Step> plain(const QStringList& actions) {
    QList<Step> steps;
    for (const QString& action : actions) {
        steps.append({action, {}});
    }
    return steps;
}

// After the server is well: the game goes on, then a new one; every cue must be heard.
QList<Step> heardAfter(const QStringList& misses) {
    QList<Step> steps;
    for (const QString& letter : misses) {
        steps.append({letter, {QStringLiteral("erro.wav")}});
    }
    steps.append({QStringLiteral("N"), {QStringLiteral("certa.wav")}});
    steps.append({QStringLiteral("reset"), {}});
    return steps + lostGame();
}

} // namespace

class ServerTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void theWindowAnswersWhateverTheServerDoes_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("trouble");
        for (const char* trouble :
             {"stopped 2 s", "stopped 35 s", "output unloaded, new one", "default switched",
              "killed, started again", "killed, back after 6 s"}) {
            QTest::addRow("PulseAudio: %s", trouble)
                << Kind::PulseAudio << QString::fromLatin1(trouble);
            QTest::addRow("PipeWire: %s", trouble)
                << Kind::PipeWire << QString::fromLatin1(trouble);
        }
        QTest::addRow("never answers") << Kind::PulseAudio << QStringLiteral("never answers");
    }

    void theWindowAnswersWhateverTheServerDoes() {
        QFETCH(Kind, kind);
        QFETCH(QString, trouble);
        PrivatePulse server;
        const QString why = server.start(kind, {QStringLiteral("forca"), QStringLiteral("forca2")});
        QVERIFY2(why.isEmpty(), qPrintable(why));
        Recorder recorder;
        bool recording = false;
        const auto listen = [&](const QString& sink) {
            recorder.start(sink);
            recording = true;
        };
        const auto signal = [&](int number) { ::kill(pid_t(server.pid()), number); };
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        QLocalServer deaf; // accepts, never answers
        QList<Step> steps{{QStringLiteral("start:Noé:arca"), {}}};
        Events events;

        if (trouble.startsWith(u"stopped")) {
            const int seconds = trouble.split(u' ').value(1).toInt();
            events[0] = [&] { signal(SIGSTOP); };
            QStringList held{QStringLiteral("A"), QStringLiteral("B")};
            if (seconds > 2) {
                held.append(QStringLiteral("reset"));
                for (int i = 3; i < seconds; ++i) {
                    held.append(QStringLiteral("type:") + QChar(u'a' + i % 26));
                }
                held.append(QStringLiteral("start:Noé:arca"));
            }
            steps += plain(held);
            events[int(steps.size()) - 1] = [&] {
                signal(SIGCONT);
                listen(QStringLiteral("forca"));
            };
            steps += plain({QStringLiteral("hold"), QStringLiteral("wait")});
            steps += heardAfter({QStringLiteral("C"), QStringLiteral("D")});
        } else if (trouble == u"output unloaded, new one") {
            steps += plain({QStringLiteral("A"), QStringLiteral("B")});
            events[1] = [&] { server.removeSink(QStringLiteral("forca")); };
            events[2] = [&] {
                server.addSink(QStringLiteral("forca3"));
                PrivatePulse::pactl({QStringLiteral("set-default-sink"), QStringLiteral("forca3")});
                listen(QStringLiteral("forca3"));
            };
            // Whatever was under way as the output went must not keep the cues after it from the
            // new default.
            steps +=
                plain({QStringLiteral("hold"), QStringLiteral("wait"), QStringLiteral("wait")});
            steps += heardAfter({QStringLiteral("C"), QStringLiteral("D")});
        } else if (trouble == u"default switched") {
            // Recorded from the start: a recorder started on a busy machine's PipeWire just after
            // the switch was seen to record nothing for 12 s.
            listen(QStringLiteral("forca2"));
            steps += plain({QStringLiteral("A"), QStringLiteral("hold")});
            events[1] = [&] {
                PrivatePulse::pactl({QStringLiteral("set-default-sink"), QStringLiteral("forca2")});
            };
            steps += heardAfter({QStringLiteral("B"), QStringLiteral("C")});
        } else if (trouble.startsWith(u"killed")) {
            // Back at once, or after longer than one retry of the connection would wait.
            const int away = trouble.endsWith(u"again") ? 2 : 6;
            steps += plain({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
            for (int step = 4; step <= 1 + away; ++step) {
                steps += plain({QStringLiteral("wait")});
            }
            events[1] = [&] { server.kill(); };
            events[1 + away] = [&] {
                QCOMPARE(server.startServer(), QString());
                listen(QStringLiteral("forca"));
            };
            steps += plain({QStringLiteral("hold"), QStringLiteral("wait"), QStringLiteral("wait"),
                            QStringLiteral("wait"), QStringLiteral("wait")});
            steps += heardAfter({QStringLiteral("D")});
        } else {
            QVERIFY(deaf.listen(
                QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath(QStringLiteral("deaf"))));
            environment.insert(QStringLiteral("PULSE_SERVER"),
                               QStringLiteral("unix:") + deaf.fullServerName());
            steps = plain({QStringLiteral("wait"), QStringLiteral("start:Noé:arca"),
                           QStringLiteral("A"), QStringLiteral("N"), QStringLiteral("B"),
                           QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("reset"),
                           QStringLiteral("type:ab"), QStringLiteral("type:c")});
        }
        steps += plain({QStringLiteral("close")});

        const Run run =
            drive(QStringLiteral(FORCA_SOURCE_SOUNDS), kPace, steps, environment, events);
        const Samples heard = recording ? recorder.stop() : Samples{};
        QVERIFY2(run.finished, "the game hung");
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.done.size(), steps.size());
        const QStringList late = unanswered(run, kPace);
        QVERIFY2(late.isEmpty(), qPrintable(late.join(u'\n')));
        for (const QString& line : run.stderrLines) {
            QVERIFY2(line.startsWith(u"forca."), qPrintable(run.stderrLines.join(u'\n')));
        }
        if (trouble == u"never answers") {
            QVERIFY2(run.stderrLines.size() == 1 &&
                         run.stderrLines[0].contains(u"sem saída de áudio"),
                     qPrintable(run.stderrLines.join(u'\n')));
        }
        const QStringList missing = missingCues(heard, recorder, run, steps);
        QVERIFY2(missing.isEmpty(), qPrintable((missing + run.stderrLines).join(u'\n')));
    }
};

} // namespace forca::testing

FORCA_TEST_MAIN(forca::testing::ServerTest)

#include "ServerTest.moc"
