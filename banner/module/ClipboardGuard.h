// SPDX-License-Identifier: MIT
// The page never writes the player's clipboard or selection. The engine writes them through the
// game's own clipboard, in ways no setting or script of the page's can close (a blank frame's
// copy command, the text a page selects); so whatever lands there is looked at as it lands, before
// any other program can ask for it, and what the game's own text fields did not put there is
// taken back out.
#pragma once

#include <QClipboard>
#include <QObject>
#include <QString>

#include <optional>

namespace forca {

class ClipboardGuard : public QObject {
    Q_OBJECT
  public:
    explicit ClipboardGuard(QObject* parent);

  private:
    void changed(QClipboard::Mode mode);

    // What the game's fields last put in each place, while the game still holds it.
    std::optional<QString> kept_[2];
    bool restoring_ = false;
};

} // namespace forca
