// The application object: whatever an event handler throws ends up here and is shown in the
// error box, and the event loop goes on.
#pragma once

#include <QApplication>

#include <functional>

namespace forca {

inline const QString kApplicationTitle = QStringLiteral("Forca Turma da Zubeca");

// The box's text: a full stop is added when the message ends in a character after ".".
QString errorBoxText(const QString& message);

class Application : public QApplication {
  public:
    using ErrorBox = std::function<void(const QString& title, const QString& text)>;

    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Tests put a recorder here so that no test waits on a modal dialog.
    void setErrorBox(ErrorBox box) { errorBox_ = std::move(box); }

  private:
    void showError(const QString& message);

    ErrorBox errorBox_;
};

} // namespace forca
