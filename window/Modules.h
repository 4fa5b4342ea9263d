// SPDX-License-Identifier: MIT
// The game's two modules, each loaded the same way: at most once, on the first call, never
// unloaded; one line says why when it cannot be, and the game goes on without it.
#pragma once

#include "BannerView.h"
#include "SoundPlayer.h"

#include <QString>

#include <functional>

namespace forca {

std::function<SoundFactory*()> soundModule(const QString& path);

// Nothing for a game run as root: the engine ends the whole process when its sandbox cannot run.
std::function<BannerFactory*()> bannerModule(const QString& path);

} // namespace forca
