// SPDX-License-Identifier: MIT
// Start-up: the command line, then the window's whole life.
#include "Application.h"
#include "CommandLine.h"
#include "Composition.h"
#include "UserEnvironment.h"

int main(int argc, char** argv) {
    forca::rememberUserEnvironment();
    const forca::Composition parts = forca::thisBuild();
    if (const auto answered = forca::answerCommandLine(argc, argv, parts.identity.version)) {
        return *answered;
    }
    forca::endProcess(forca::play(argc, argv, parts));
}
