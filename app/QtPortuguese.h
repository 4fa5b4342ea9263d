// SPDX-License-Identifier: MIT
// Qt's own texts (the fields' menus, the error box's button, the command line parser's mistakes)
// in the game's Portuguese, whatever the desktop's language.
#pragma once

class QCoreApplication;

namespace forca {

// Loads Qt's Brazilian Portuguese translation, or its Portuguese one, into the application; false
// when neither is installed, and Qt then speaks English.
bool installQtPortuguese(QCoreApplication& application);

} // namespace forca
