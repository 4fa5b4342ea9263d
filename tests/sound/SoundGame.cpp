// SPDX-License-Identifier: MIT
// The game's window with its real sound, played from the command line, for tests that must see it
// from outside: a hang, a crash or a line on standard error.
// Usage: sound_game SOUND_DIR PACE_MS ACTION...
//   start:WORD:HINT   types the word and the hint and presses Iniciar
//   A..Z              clicks that letter
//   reset             presses Nova Palavra
//   type:TEXT         types TEXT into the emptied word field, which must show it
//   close             closes the window and ends
//   wait              does nothing but wait
//   hold              waits, the window still answering, for a line on standard input: the test
//                     changes the world meanwhile, however long that takes
// Each action is written to standard output as "<begin ms> <end ms> <action>", on the monotonic
// clock that the recording test shares; after each one the driver waits PACE_MS. What the window
// failed to show is written as "fault <what>".
#include "Harness.h"
#include "Modules.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace {

long long nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000LL + t.tv_nsec / 1000000;
}

// False when standard input ends first.
bool lineFromTest() {
    for (;;) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (::poll(&input, 1, 0) > 0) {
            char c = 0;
            if (::read(STDIN_FILENO, &c, 1) != 1) {
                return false;
            }
            if (c == '\n') {
                return true;
            }
            continue;
        }
        QTest::qWait(20);
    }
}

} // namespace

int drive(int argc, char** argv) {
    forca::Application application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() < 3) {
        return 2;
    }
    forca::FormSettings settings;
    settings.soundDir = args[1];
    settings.loadSound = forca::soundModule(QStringLiteral(FORCA_SOUND_MODULE));
    forca::testing::Harness h(std::move(settings));
    auto& form = h.form;
    if (!QTest::qWaitForWindowExposed(form.get())) {
        return 3;
    }
    const int pace = args[2].toInt();
    for (const QString& action : args.mid(3)) {
        long long begin = nowMs();
        if (action == QLatin1String("hold")) {
            if (!lineFromTest()) {
                std::printf("fault never released\n");
            }
            begin = nowMs();
        } else if (action.startsWith(QLatin1String("start:"))) {
            const QStringList parts = action.split(QLatin1Char(':'));
            h.start(parts.value(1), parts.value(2));
        } else if (action.startsWith(QLatin1String("type:"))) {
            const QString text = action.mid(5);
            form->Edit1->setFocus();
            form->Edit1->clear(); // the field holds a word, not a whole row's typing
            QTest::keyClicks(form->Edit1, text);
            if (!form->Edit1->text().endsWith(text)) {
                std::printf("fault %s not shown in the word field\n", qPrintable(text));
            }
        } else if (action == QLatin1String("reset")) {
            h.click(form->Button2);
        } else if (action == QLatin1String("close")) {
            form->close();
            form.reset();
        } else if (forca::Label* letter =
                       action.size() == 1 ? h.letter(action[0].unicode()) : nullptr) {
            const bool wasEnabled = letter->isEnabled();
            h.guess(action);
            if (wasEnabled && letter->isEnabled()) {
                std::printf("fault %s not tried\n", qPrintable(action));
            }
        }
        std::printf("%lld %lld %s\n", begin, nowMs(), qPrintable(action));
        std::fflush(stdout);
        if (!form) {
            return 0;
        }
        QTest::qWait(pace);
    }
    std::printf("outcome %s|%s\n", qPrintable(form->Label8->text()),
                qPrintable(form->Label4->text()));
    return 0;
}

int main(int argc, char** argv) {
    forca::endProcess(drive(argc, argv));
}
