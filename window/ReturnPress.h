// SPDX-License-Identifier: MIT
// Return and keypad Enter press a focused push button, as Space does: outside a dialog Qt's
// buttons take only Space.
#pragma once

class QAbstractButton;

namespace forca {

void pressOnReturn(QAbstractButton& button);

} // namespace forca
