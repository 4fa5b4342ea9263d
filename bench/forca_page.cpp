// SPDX-License-Identifier: MIT
// The game as players start it, from the same settings and with the same window, but showing the
// advertising page it is given rather than the compiled-in one, which cannot be reached here: the
// idle benchmark's game with a page that loads.
// Usage: forca_page PAGE_URL
#include "Application.h"
#include "BuildSettings.h"
#include "EndOnSignal.h"
#include "Geometry.h"
#include "ScreenScale.h"
#include "Unit1.h"
#include "UserEnvironment.h"

#include <QIcon>

#include <cstdio>
#include <memory>

namespace {

// Project1.cpp's start, with the page put in the settings.
int play(int argc, char** argv, const QUrl& page) {
    forca::keepScaleSane();
    auto made = std::make_unique<forca::Application>(argc, argv);
    if (forca::scaleToFitScreen(forca::kWindowSize, forca::kDesignedPlace)) {
        made.reset();
        made = std::make_unique<forca::Application>(argc, argv);
    }
    forca::Application& application = *made;
    forca::closeWindowsOnSignals();
    application.setWindowIcon(QIcon(QStringLiteral(":/forca-icon.png")));

    forca::FormSettings settings =
        forca::defaultSettings(QStringLiteral(FORCA_TREE_SOUND_DIR),
                               QStringLiteral(FORCA_TREE_MODULE_DIR "/" FORCA_BANNER_MODULE_NAME),
                               QStringLiteral(FORCA_TREE_MODULE_DIR "/" FORCA_SOUND_MODULE_NAME));
    settings.bannerPage = page;
    forca::TForm1 Form1(std::move(settings));
    Form1.show();
    return application.exec();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PAGE_URL\n", argv[0]);
        return 2;
    }
    forca::rememberUserEnvironment();
    const QUrl page(QString::fromLocal8Bit(argv[1]));
    // The application sees the command line the game would: the program's name alone.
    forca::endProcess(play(1, argv, page));
}
