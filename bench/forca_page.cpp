// SPDX-License-Identifier: MIT
// The game as players start it, from the same parts and with the same window, but showing the
// advertising page it is given rather than the compiled-in one, which cannot be reached here: the
// idle benchmark's game with a page that loads.
// Usage: forca_page PAGE_URL
#include "Application.h"
#include "Composition.h"
#include "UserEnvironment.h"

#include <QUrl>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PAGE_URL\n", argv[0]);
        return 2;
    }
    forca::rememberUserEnvironment();
    forca::Composition parts = forca::thisBuild();
    parts.bannerPage = QUrl(QString::fromLocal8Bit(argv[1]));
    // The application sees the command line the game would: the program's name alone.
    forca::endProcess(forca::play(1, argv, parts));
}
