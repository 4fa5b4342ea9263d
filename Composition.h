// SPDX-License-Identifier: MIT
// The game as this build makes it: what it is called, where its modules, sounds and pages are,
// and its whole life from the application to the event loop.
#pragma once

#include "Application.h"

#include <QString>
#include <QUrl>

namespace forca {

struct Composition {
    Identity identity;
    QString soundDir;
    QString soundModule;
    // Empty in a build without the banner.
    QString bannerModule;
    QUrl bannerPage;
    QUrl site;
};

// The build's own settings, for the program in the build tree or installed.
Composition thisBuild();

// The application, the window made of those parts, the event loop: the window's whole life.
int play(int argc, char** argv, const Composition& parts);

} // namespace forca
