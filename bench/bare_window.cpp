// SPDX-License-Identifier: MIT
// The yardstick for start-up: an empty Qt Widgets window of the game's size, and nothing else.
// With --label it also shows one line of text, which is what any window with words pays for its
// fonts. With --line-edit it shows a focused line edit, whose cursor blinks as the game's does at
// rest, at the scale the game fits itself to on the screen: the floor for a resting game.
#include "Geometry.h"
#include "ScreenScale.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    const bool lineEdit = argc > 1 && std::strcmp(argv[1], "--line-edit") == 0;
    auto application = std::make_unique<QApplication>(argc, argv);
    if (lineEdit && forca::scaleToFitScreen(forca::kWindowSize, forca::kDesignedPlace)) {
        application.reset();
        application = std::make_unique<QApplication>(argc, argv);
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setFixedSize(forca::kWindowSize);
    if (argc > 1 && std::strcmp(argv[1], "--label") == 0) {
        (new QLabel(QStringLiteral("Palavra"), &window))->move(16, 16);
    }
    if (lineEdit) {
        auto* field = new QLineEdit(&window);
        field->setGeometry(16, 16, 200, 24);
        field->setFocus();
    }
    window.show();
    return application->exec();
}
