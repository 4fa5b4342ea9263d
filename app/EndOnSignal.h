// SPDX-License-Identifier: MIT
// A game ended from outside (SIGTERM at logout or from kill, SIGINT from Ctrl+C, SIGHUP when its
// terminal closes) closes its windows as the close box does, so its teardown runs and leaves
// nothing behind.
#pragma once

namespace forca {

// Once the application exists. A second signal, or a teardown that takes longer than a few
// seconds, ends the process at once.
void closeWindowsOnSignals();

} // namespace forca
