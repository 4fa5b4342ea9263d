// SPDX-License-Identifier: MIT
// Start-up: the command line, then the window's whole life.
#include "Application.h"
#include "BuildSettings.h"
#include "CommandLine.h"
#include "Play.h"
#include "UserEnvironment.h"

#ifdef FORCA_INSTALLED
#define FORCA_SOUND_DIR FORCA_INSTALLED_SOUND_DIR
#define FORCA_MODULE_DIR FORCA_INSTALLED_MODULE_DIR
#else
#define FORCA_SOUND_DIR FORCA_TREE_SOUND_DIR
#define FORCA_MODULE_DIR FORCA_TREE_MODULE_DIR
#endif

int main(int argc, char** argv) {
    forca::rememberUserEnvironment();
    if (const auto answered = forca::answerCommandLine(argc, argv)) {
        return *answered;
    }
    const QString banner = QStringLiteral(FORCA_BANNER_MODULE_NAME);
    forca::endProcess(forca::play(argc, argv, [&banner] {
        return forca::defaultSettings(
            QStringLiteral(FORCA_SOUND_DIR),
            banner.isEmpty() ? QString() : QStringLiteral(FORCA_MODULE_DIR "/") + banner,
            QStringLiteral(FORCA_MODULE_DIR "/" FORCA_SOUND_MODULE_NAME));
    }));
}
