// SPDX-License-Identifier: MIT
// The window's whole life: the application, the window, the event loop.
#pragma once

#include "Unit1.h"

#include <functional>

namespace forca {

// The settings are made once the application is there, as the window's pieces need it.
int play(int argc, char** argv, const std::function<FormSettings()>& makeSettings);

} // namespace forca
