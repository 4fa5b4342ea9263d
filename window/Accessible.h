// SPDX-License-Identifier: MIT
// What assistive technology sees of the window beyond what Qt gives every widget: each label
// named by its caption and text, the letters as buttons and the site as a link, each with a
// press action that does what a click does, and the window as a frame.
#pragma once

namespace forca {

// Once per run, before the window's controls exist.
void installAccessibility();

} // namespace forca
