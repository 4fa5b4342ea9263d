// SPDX-License-Identifier: MIT
#include "Application.h"

#include "Log.h"
#include "QtPortuguese.h"

#include <QMessageBox>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <vector>

namespace forca {

namespace {

struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;
QString noDisplay;

// Names what was tried, so the line says which display could not be opened.
QString noDisplayLine() {
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const QByteArray x11 = qgetenv("DISPLAY");
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (wayland.isEmpty() && x11.isEmpty() && platform.isEmpty()) {
        return QStringLiteral("A Forca precisa de uma tela gráfica, e nenhuma está disponível "
                              "(DISPLAY e WAYLAND_DISPLAY não definidos).");
    }
    QStringList tried;
    if (!platform.isEmpty()) {
        tried << QStringLiteral("QT_QPA_PLATFORM=") + QString::fromLocal8Bit(platform);
    }
    if (!wayland.isEmpty()) {
        tried << QStringLiteral("WAYLAND_DISPLAY=") + QString::fromLocal8Bit(wayland);
    }
    if (!x11.isEmpty()) {
        tried << QStringLiteral("DISPLAY=") + QString::fromLocal8Bit(x11);
    }
    return QStringLiteral("A Forca não conseguiu abrir a tela gráfica (%1).")
        .arg(tried.join(QStringLiteral(", ")));
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        heldMessages.push_back(
            {type, context.file, context.line, context.function, context.category, text});
        return;
    }
    // Qt found no display it could use and would abort now. What qCWarning(lcStart) would do:
    // from inside a handler Qt would print it bare, so it goes straight to the handler before.
    if (lcStart().isWarningEnabled()) {
        const QMessageLogContext start(nullptr, 0, nullptr, lcStart().categoryName());
        previousHandler(QtWarningMsg, start, noDisplay);
    }
    ::_exit(1);
}

// Without a runtime folder libwayland cannot find a relative socket, and says so on stderr itself,
// beside the game's line. Such a Wayland is taken off the list Qt tries; when nothing is left,
// there is no display.
void skipUnreachableWayland() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/') || qgetenv("WAYLAND_DISPLAY").startsWith('/')) {
        return;
    }
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty()) {
        if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
            qgetenv("XDG_SESSION_TYPE") == "wayland") {
            qputenv("QT_QPA_PLATFORM", "xcb");
        }
        qunsetenv("WAYLAND_DISPLAY");
        return;
    }
    QByteArrayList kept;
    for (const QByteArray& name : platform.split(';')) {
        if (!name.startsWith("wayland")) {
            kept << name;
        }
    }
    if (kept.isEmpty()) {
        qFatal("no display");
    }
    qputenv("QT_QPA_PLATFORM", kept.join(';'));
}

} // namespace

DisplayGuard::DisplayGuard() {
    keepQtQuiet();
    heldMessages.clear();
    noDisplay = noDisplayLine();
    previousHandler = qInstallMessageHandler(holdMessage);
    skipUnreachableWayland();
}

void DisplayGuard::release() {
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& m : heldMessages) {
        const QMessageLogContext context(m.file, m.line, m.function, m.category);
        qt_message_output(m.type, context, m.text);
    }
    heldMessages.clear();
}

void endProcess(int code) {
    std::fflush(nullptr);
    std::_Exit(code);
}

QString errorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) {
        return message + QLatin1Char('.');
    }
    return message;
}

Application::Application(int& argc, char** argv, const Identity& identity)
    : QApplication(argc, argv) {
    release();
    // The name, not the display name: Qt would append a display name to every window title.
    setApplicationName(kApplicationTitle);
    setApplicationVersion(identity.version);
    setDesktopFileName(identity.desktopFileName);
    installQtPortuguese(*this);
    errorBox_ = [](const QString& title, const QString& text) {
        QMessageBox::critical(activeWindow(), title, text, QMessageBox::Ok);
    };
}

bool Application::notify(QObject* receiver, QEvent* event) {
    // The last resort: a throw that escaped a handler still gets the box, not an abort.
    bool handled = true;
    dispatch([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void Application::showCurrentError() {
    QString message = QStringLiteral("Erro inesperado");
    try {
        throw;
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
    }
    if (auto* application = dynamic_cast<Application*>(instance())) {
        application->errorBox_(applicationName(), errorBoxText(message));
    }
}

} // namespace forca
