// SPDX-License-Identifier: MIT
// The game's window with real sound as a child process (sound_game), and what it must be heard
// playing: a hang fails the test instead of stopping the suite.
#pragma once

#include "Pulse.h"

#include <QDeadlineTimer>
#include <QMap>
#include <QProcess>

#include <functional>

namespace forca::testing {

inline QString clip(const char* name) {
    return QStringLiteral(FORCA_SOURCE_SOUNDS "/") + QLatin1String(name);
}

// One action of the driver, with the clips it must be heard playing.
struct Step {
    QString action;
    QStringList cues;
};

inline QList<Step> wonGame() {
    QList<Step> steps{{QStringLiteral("start:ABCDEFGHIJ:letras"), {}}};
    for (const char* letter : {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}) {
        steps.append({QLatin1String(letter), {QStringLiteral("certa.wav")}});
    }
    steps.last().cues.append(QStringLiteral("aplausos5.wav"));
    return steps;
}

inline QList<Step> lostGame(const QStringList& hitCues = {QStringLiteral("certa.wav")}) {
    QList<Step> steps{{QStringLiteral("start:Noé:arca"), {}}, {QStringLiteral("N"), hitCues}};
    for (const char* letter : {"A", "B", "C", "D", "F", "G"}) {
        steps.append({QLatin1String(letter), {QStringLiteral("erro.wav")}});
    }
    steps.last().cues.append(QStringLiteral("vaia2.wav"));
    return steps;
}

// What the driver did and said.
struct Run {
    bool finished = false;
    int exitCode = -1;
    QList<long long> begins, ends;
    QStringList done;   // the actions it reports, in order
    QStringList faults; // what the window failed to show
    QStringList stderrLines;
};

// Things the test does to the world once the driver reports a step done, by that step's index.
// A "hold" step after it keeps the game waiting until the thing is done.
using Events = QMap<int, std::function<void()>>;

inline Run drive(const QString& soundDir, int pace, const QList<Step>& steps,
                 const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                 const Events& events = {}) {
    QStringList arguments{soundDir, QString::number(pace)};
    for (const Step& step : steps) {
        arguments.append(step.action);
    }
    QProcess game;
    game.setProcessEnvironment(environment);
    game.start(QStringLiteral(FORCA_SOUND_GAME), arguments);
    Run run;
    // Generous: a hang, not a slow machine, is what this catches.
    QDeadlineTimer deadline(30000 + pace * int(steps.size()) * 2);
    QByteArray pending;
    const auto readLines = [&] {
        pending += game.readAllStandardOutput();
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1)) {
            const QStringList parts = QString::fromUtf8(pending.left(end)).split(u' ');
            if (parts.value(0) == u"fault") {
                run.faults.append(parts.mid(1).join(u' '));
            } else if (parts.size() == 3) {
                run.begins.append(parts[0].toLongLong());
                run.ends.append(parts[1].toLongLong());
                run.done.append(parts[2]);
                if (const auto event = events.find(int(run.done.size()) - 1);
                    event != events.end()) {
                    (*event)();
                }
                if (steps.value(run.done.size()).action == u"hold") {
                    game.write("\n");
                }
            }
        }
    };
    while (game.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        game.waitForReadyRead(100);
        readLines();
    }
    run.finished = game.state() == QProcess::NotRunning || game.waitForFinished(1000);
    if (!run.finished) {
        game.kill();
        game.waitForFinished();
    }
    readLines();
    run.exitCode = game.exitCode();
    run.stderrLines =
        QString::fromUtf8(game.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    return run;
}

// Where the window did not answer: an action that took a second, or one that began a second later
// than its pace after the one before.
inline QStringList unanswered(const Run& run, int pace) {
    QStringList late;
    for (qsizetype i = 0; i < run.begins.size(); ++i) {
        if (run.done[i] == u"hold") {
            continue; // it begins when the test is done, however long that took
        }
        const long long took = run.ends[i] - run.begins[i];
        const long long gap = i ? run.begins[i] - run.ends[i - 1] - pace : 0;
        // The close gives a sound thread still inside the server a second to end before it leaves
        // it behind: a second more than any other step.
        const long long allowed = run.done[i] == u"close" ? 2000 : 1000;
        if (took > allowed || gap > 1000) {
            late.append(QStringLiteral("step %1 (%2): took %3 ms, began %4 ms late")
                            .arg(i)
                            .arg(run.done[i])
                            .arg(took)
                            .arg(gap));
        }
    }
    return late + run.faults;
}

// Every cue of every step, found in the recording at its time: the first one as the first sound
// like it within a second of its click, each later one within 0.4 s of where the one before puts
// it. Empty when all are there; else a line per cue that is
// not.
inline QStringList missingCues(const Samples& recording, const Recorder& recorder, const Run& run,
                               const QList<Step>& steps) {
    QStringList missing, trail;
    std::ptrdiff_t offset = 0;
    bool anchored = false;
    constexpr std::ptrdiff_t kNear = kRate * 4 / 10;
    constexpr double kHeard = 0.5;
    for (qsizetype i = 0; i < steps.size() && i < run.begins.size(); ++i) {
        for (const QString& cue : steps[i].cues) {
            // The long clips sound together with a short one: they are told by a later part.
            const std::ptrdiff_t lag =
                cue == u"aplausos5.wav" || cue == u"vaia2.wav" ? kRate * 6 / 10 : 0;
            const std::ptrdiff_t rough = recorder.roughPosition(run.begins[i]) + lag;
            const std::ptrdiff_t from = anchored ? rough + offset - kNear : rough - kRate / 10;
            const std::ptrdiff_t to = anchored ? rough + offset + kNear : rough + kRate;
            const Samples excerpt = clipExcerpt(clip(qPrintable(cue)), std::size_t(lag));
            const auto at = [](std::ptrdiff_t p) {
                return std::size_t(std::max<std::ptrdiff_t>(0, p));
            };
            const Match m = findOnset(recording, excerpt, at(from), at(to), anchored ? 2 : kHeard);
            if (m.score < kHeard) {
                // Whether it was late or early (found further off) or never recorded whole.
                const std::ptrdiff_t expected = anchored ? rough + offset : rough;
                const Match wide = findOnset(recording, excerpt, at(expected - 2 * kRate),
                                             at(expected + 2 * kRate));
                const QString nearest =
                    wide.score > 0 ? QStringLiteral("%1 at %2 ms from where it was due")
                                         .arg(wide.score, 0, 'f', 2)
                                         .arg((std::ptrdiff_t(wide.at) - expected) * 1000 / kRate)
                                   : QStringLiteral("nothing recorded there");
                missing.append(QStringLiteral("step %1 (%2): %3 not heard (best match %4; within 2 "
                                              "s: %5)")
                                   .arg(i)
                                   .arg(steps[i].action, cue)
                                   .arg(m.score, 0, 'f', 2)
                                   .arg(nearest));
            } else {
                anchored = true;
                offset = std::ptrdiff_t(m.at) - rough;
                trail.append(QStringLiteral("%1:%2").arg(i).arg(offset * 1000 / kRate));
            }
        }
    }
    if (!missing.isEmpty()) {
        missing.append(QStringLiteral("where each cue heard was, in ms from its click: ") +
                       trail.join(u' '));
    }
    if (run.begins.size() < steps.size()) {
        missing.append(QStringLiteral("the driver did only %1 of %2 steps")
                           .arg(run.begins.size())
                           .arg(steps.size()));
    }
    return missing;
}

} // namespace forca::testing
