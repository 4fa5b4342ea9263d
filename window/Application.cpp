#include "Application.h"

#include <QMessageBox>

namespace forca {

QString errorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) {
        return message + QLatin1Char('.');
    }
    return message;
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // The name, not the display name: Qt would append a display name to every window title.
    setApplicationName(kApplicationTitle);
    setDesktopFileName(QStringLiteral("forca"));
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
