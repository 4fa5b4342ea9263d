// Start-up: the application, its window and the event loop.
#include "Application.h"
#include "Unit1.h"

#include <QIcon>

int main(int argc, char** argv) {
    forca::Application application(argc, argv);
    application.setWindowIcon(QIcon(QStringLiteral(":/forca-icon.png")));

    forca::TForm1 Form1(forca::defaultSettings(QStringLiteral(FORCA_SOUND_PATH),
                                               QStringLiteral(FORCA_BANNER_PATH),
                                               QStringLiteral(FORCA_SOUND_MODULE_PATH)));
    Form1.show();
    return application.exec();
}
