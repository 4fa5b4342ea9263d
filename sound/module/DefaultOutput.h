// SPDX-License-Identifier: MIT
// The sound server's default output as it is now. Qt 6.4 remembers the default it saw when each
// output appeared, so a desktop that moves sound to the headphones by changing the default would
// not be followed.
#pragma once

#include <QByteArray>

#include <optional>

namespace forca {

// The default output's name, asked of the server afresh; none when it does not answer within
// `timeoutMs`. Waits, so never on the window's thread.
std::optional<QByteArray> defaultOutputName(int timeoutMs);

} // namespace forca
