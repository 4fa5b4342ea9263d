// SPDX-License-Identifier: MIT
// A clip file read and checked, as the sound server will keep it in its sample cache.
#pragma once

#include <QByteArray>
#include <QString>

#include <pulse/sample.h>

#include <optional>

namespace forca {

struct Clip {
    // Named after what it holds, so that a game started again, or two games at once, use one
    // entry of the server's cache rather than add to it.
    QByteArray name;
    pa_sample_spec layout{};
    QByteArray samples;
};

// The clip at `path`, or nothing when it cannot be used, said once on the log. It can wait for the
// disk: never called on the window's thread.
std::optional<Clip> readClip(const QString& path);

} // namespace forca
