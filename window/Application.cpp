#include "Application.h"

#include <QMessageBox>

#include <exception>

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
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        showError(QString::fromUtf8(e.what()));
    } catch (...) {
        showError(QStringLiteral("Erro inesperado"));
    }
    return true;
}

void Application::showError(const QString& message) {
    errorBox_(applicationName(), errorBoxText(message));
}

} // namespace forca
