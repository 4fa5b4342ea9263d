// SPDX-License-Identifier: MIT
// The application object: whatever an event handler throws ends up here and is shown in the
// error box, and the event loop goes on.
#pragma once

#include <QApplication>

#include <functional>

namespace forca {

inline const QString kApplicationTitle = QStringLiteral("Forca Turma da Zubeca");

// The box's text: a full stop is added when the message ends in a character after ".".
QString errorBoxText(const QString& message);

// Held while Qt opens the display. Qt aborts when it finds none; the game instead says so in one
// line of its own and exits with 1. Qt's lines from that time are kept back and, once the display
// is open, passed on as usual.
class DisplayGuard {
  protected:
    DisplayGuard();
    void release();
};

// Ends the process once the window and the application are gone, without the libraries' own
// teardown at exit, where a sound thread that a stalled server holds could never be joined.
// Nothing is kept between runs, so only stdio is flushed.
[[noreturn]] void endProcess(int code);

// What the build says the program is; tests leave it empty.
struct Identity {
    QString version;
    QString desktopFileName;
};

class Application : private DisplayGuard, public QApplication {
  public:
    using ErrorBox = std::function<void(const QString& title, const QString& text)>;

    Application(int& argc, char** argv, const Identity& identity = {});

    bool notify(QObject* receiver, QEvent* event) override;

    // Tests put a recorder here so that no test waits on a modal dialog.
    void setErrorBox(ErrorBox box) { errorBox_ = std::move(box); }

    // Runs an event handler and shows in the error box whatever it throws. Qt's own frames are
    // not exception-safe, so handlers run through this and nothing is thrown across them.
    template <typename Handler> static void dispatch(Handler&& handler) {
        try {
            handler();
        } catch (...) {
            showCurrentError();
        }
    }

  private:
    static void showCurrentError();

    ErrorBox errorBox_;
};

} // namespace forca
