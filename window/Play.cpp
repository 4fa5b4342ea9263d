// SPDX-License-Identifier: MIT
#include "Play.h"

#include "Application.h"
#include "EndOnSignal.h"
#include "Geometry.h"
#include "ScreenScale.h"

#include <QIcon>

#include <memory>

namespace forca {

int play(int argc, char** argv, const std::function<FormSettings()>& makeSettings) {
    keepScaleSane();
    auto made = std::make_unique<Application>(argc, argv);
    if (scaleToFitScreen(kWindowSize, kDesignedPlace)) {
        // The first application is destroyed before the second is built, because Qt allows one
        // application object at a time; assigning directly would overlap them.
        made.reset();
        made = std::make_unique<Application>(argc, argv);
    }
    Application& application = *made;
    closeWindowsOnSignals();
    application.setWindowIcon(QIcon(QStringLiteral(":/forca-icon.png")));

    // Declared after `made`, so the window is destroyed before the application.
    TForm1 Form1(makeSettings());
    Form1.show();
    return application.exec();
}

} // namespace forca
