// SPDX-License-Identifier: MIT
// The environment as the user started the game with it. The game changes its own for itself (the
// scale that fits the screen, the display it can reach, the banner's quiet caches); a program it
// starts, such as the browser, gets the user's back.
#pragma once

#include <functional>

namespace forca {

// Once, first thing, before anything changes the environment.
void rememberUserEnvironment();

// Runs start (which starts a program) with the user's environment in place, then puts the game's
// back. Before rememberUserEnvironment, simply runs it.
void withUserEnvironment(const std::function<void()>& start);

} // namespace forca
