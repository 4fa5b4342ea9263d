// SPDX-License-Identifier: MIT
#include "EndOnSignal.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace forca {

namespace {
// The web engine's teardown takes seconds on a crowded machine; longer than this, it is stuck.
constexpr unsigned kTeardownSeconds = 20;
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

int wakeFd = -1;

// Only what a handler may call: the window's thread is told through the pipe.
void onSignal(int number) {
    const int saved = errno;
    for (const int s : kSignals) {
        std::signal(s, SIG_DFL); // a second one ends the game at once
    }
    alarm(kTeardownSeconds); // whatever holds the teardown, SIGALRM ends the process
    const char byte = char(number);
    [[maybe_unused]] const ssize_t written = write(wakeFd, &byte, 1);
    errno = saved;
}
} // namespace

void closeWindowsOnSignals() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        return; // the default actions stay
    }
    wakeFd = fds[1];
    auto* notifier = new QSocketNotifier(fds[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [notifier] {
        notifier->setEnabled(false);
        QApplication::closeAllWindows();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int s : kSignals) {
        // One the caller ignores (nohup, a shell's background job) stays ignored.
        struct sigaction before = {};
        if (sigaction(s, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) {
            sigaction(s, &action, nullptr);
        }
    }
}

} // namespace forca
