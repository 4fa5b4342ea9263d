// The yardstick for start-up: an empty Qt Widgets window of the game's size, and nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setFixedSize(768, 618);
    window.show();
    return application.exec();
}
