// SPDX-License-Identifier: MIT
// The only place that reads the build's settings: every other part gets plain values.
#include "Composition.h"

#include "BuildSettings.h"
#include "EndOnSignal.h"
#include "Geometry.h"
#include "Modules.h"
#include "ScreenScale.h"
#include "Unit1.h"
#include "UserEnvironment.h"

#include <QDesktopServices>
#include <QIcon>

#include <chrono>
#include <memory>

#ifdef FORCA_INSTALLED
#define FORCA_SOUND_DIR FORCA_INSTALLED_SOUND_DIR
#define FORCA_MODULE_DIR FORCA_INSTALLED_MODULE_DIR
#else
#define FORCA_SOUND_DIR FORCA_TREE_SOUND_DIR
#define FORCA_MODULE_DIR FORCA_TREE_MODULE_DIR
#endif

namespace forca {

Composition thisBuild() {
    // Both directory macros must be string literals: the compiler joins them with the slash here,
    // so a module's file name can be appended directly.
    const QString modules = QStringLiteral(FORCA_MODULE_DIR "/");
    const QString banner = QStringLiteral(FORCA_BANNER_MODULE_NAME);
    return {
        .identity = {.version = QStringLiteral(FORCA_VERSION),
                     .desktopFileName = QStringLiteral(FORCA_APP_ID)},
        .soundDir = QStringLiteral(FORCA_SOUND_DIR),
        .soundModule = modules + QStringLiteral(FORCA_SOUND_MODULE_NAME),
        .bannerModule = banner.isEmpty() ? QString() : modules + banner,
        .bannerPage = QUrl(QStringLiteral(FORCA_BANNER_ORIGIN "/publicidadeline.html")),
        .site = QUrl(QStringLiteral(FORCA_SITE_URL)),
    };
}

int play(int argc, char** argv, const Composition& parts) {
    // Comes first because Qt reads the scale variables while the application is being constructed.
    keepScaleSane();
    auto made = std::make_unique<Application>(argc, argv, parts.identity);
    if (scaleToFitScreen(kWindowSize, kDesignedPlace)) {
        // The old application is destroyed before the new one is built: assigning from make_unique
        // alone would have two alive at once, and Qt allows one. The new one reads the
        // QT_SCALE_FACTOR just set.
        made.reset();
        made = std::make_unique<Application>(argc, argv, parts.identity);
    }
    Application& application = *made;
    // Only after the possible second construction, as the signal notifier is a child of the
    // current application and would die with it.
    closeWindowsOnSignals();
    application.setWindowIcon(QIcon(QStringLiteral(":/forca-icon.png")));

    FormSettings settings;
    settings.seed =
        static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count());
    settings.soundDir = parts.soundDir;
    settings.bannerPage = parts.bannerPage;
    settings.site = parts.site;
    settings.loadSound = soundModule(parts.soundModule);
    if (!parts.bannerModule.isEmpty()) {
        settings.loadBanner = bannerModule(parts.bannerModule);
    }
    // The browser is the user's program: it gets the user's scale and display, not the game's.
    settings.openUrl = [](const QUrl& url) {
        withUserEnvironment([&] { QDesktopServices::openUrl(url); });
    };
    // Declared after made, so the window is destroyed first when play returns; widgets must not
    // outlive their QApplication.
    TForm1 Form1(std::move(settings));
    Form1.show();
    return application.exec();
}

} // namespace forca
