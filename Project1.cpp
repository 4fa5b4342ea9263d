// SPDX-License-Identifier: MIT
// Start-up: the command line, the application, its window and the event loop.
#include "Application.h"
#include "BuildSettings.h"
#include "CommandLine.h"
#include "EndOnSignal.h"
#include "Geometry.h"
#include "ScreenScale.h"
#include "Unit1.h"
#include "UserEnvironment.h"

#include <QIcon>

#include <memory>

#ifdef FORCA_INSTALLED
#define FORCA_SOUND_DIR FORCA_INSTALLED_SOUND_DIR
#define FORCA_MODULE_DIR FORCA_INSTALLED_MODULE_DIR
#else
#define FORCA_SOUND_DIR FORCA_TREE_SOUND_DIR
#define FORCA_MODULE_DIR FORCA_TREE_MODULE_DIR
#endif

namespace {

// The window's whole life: the application, the window, the event loop.
int play(int argc, char** argv) {
    forca::keepScaleSane();
    auto made = std::make_unique<forca::Application>(argc, argv);
    if (forca::scaleToFitScreen(forca::kWindowSize, forca::kDesignedPlace)) {
        made.reset();
        made = std::make_unique<forca::Application>(argc, argv);
    }
    forca::Application& application = *made;
    forca::closeWindowsOnSignals();
    application.setWindowIcon(QIcon(QStringLiteral(":/forca-icon.png")));

    const QString banner = QStringLiteral(FORCA_BANNER_MODULE_NAME);
    forca::TForm1 Form1(forca::defaultSettings(
        QStringLiteral(FORCA_SOUND_DIR),
        banner.isEmpty() ? QString() : QStringLiteral(FORCA_MODULE_DIR "/") + banner,
        QStringLiteral(FORCA_MODULE_DIR "/" FORCA_SOUND_MODULE_NAME)));
    Form1.show();
    return application.exec();
}

} // namespace

int main(int argc, char** argv) {
    forca::rememberUserEnvironment();
    if (const auto answered = forca::answerCommandLine(argc, argv)) {
        return *answered;
    }
    forca::endProcess(play(argc, argv));
}
