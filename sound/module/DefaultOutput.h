// SPDX-License-Identifier: MIT
// The sound server's default output as the server last told it. Qt 6.4 remembers the default it
// saw when each output appeared, so a desktop that moves sound to the headphones by changing the
// default would not be followed.
#pragma once

#include <QByteArray>

#include <optional>

namespace forca {

// The default output's name; none when no server is there, or none answers within `timeoutMs`.
// Once connected the answer is at hand (the server tells of each change); it waits only while a
// connection is being made, so never on the window's thread.
std::optional<QByteArray> defaultOutputName(int timeoutMs);

} // namespace forca
