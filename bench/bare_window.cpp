// SPDX-License-Identifier: MIT
// The yardstick for start-up: an empty Qt Widgets window of the game's size, and nothing else.
// With --label it also shows one line of text, which is what any window with words pays for its
// fonts.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setFixedSize(768, 618);
    if (argc > 1 && std::strcmp(argv[1], "--label") == 0) {
        (new QLabel(QStringLiteral("Palavra"), &window))->move(16, 16);
    }
    window.show();
    return application.exec();
}
