// SPDX-License-Identifier: MIT
// The engine's scratch folder in TMPDIR (refused storage still makes folders there). It goes with
// the game; a game that was killed or crashed cannot take it along, so each game holds a lock
// inside its own, and the next game of the same user removes those whose lock nobody holds, on a
// thread of its own.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <thread>

namespace forca {

class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    QString path() const { return dir_.path(); }
    // Gone now, before the rest of the game's teardown, however long that takes.
    void remove();

  private:
    QTemporaryDir dir_;
    int lock_ = -1;
    std::jthread sweep_;
};

} // namespace forca
