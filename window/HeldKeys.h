// SPDX-License-Identifier: MIT
// One press, one action, however long a key is held. A held key sends press after press: on
// Wayland, and where Qt sees them, marked as repeats; on X11 often unmarked, each one a release
// and a press carrying the very same time. Since a guess moves the focus on, every repeat that got
// through would guess the next letter.
#pragma once

class QObject;

namespace forca {

// From now on, until owner goes, no control sees a press of Space, Return or Enter that is not a
// new one: a repeat, or a key already down (pressed while the focus was elsewhere). Space still
// repeats in a text field, where it types.
void dropHeldKeys(QObject& owner);

} // namespace forca
