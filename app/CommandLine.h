// SPDX-License-Identifier: MIT
// The game's command line, read before any window exists: --help and --version are answered on
// standard output, anything else is refused with a line on standard error.
#pragma once

#include <QString>

#include <optional>

namespace forca {

// Exit codes: 0 after an answer, 2 for a command line the game does not take.
inline constexpr int kBadCommandLine = 2;

// The exit code when the command line is answered or refused; nothing when the game should start.
std::optional<int> answerCommandLine(int argc, char** argv, const QString& programVersion);

} // namespace forca
