// SPDX-License-Identifier: MIT
// A clip checked and read once per open and kept in the sound server's cache; each play asks the
// server to play it, and the server mixes the four players. Used only on the sound thread:
// reading a clip can wait for the disk.
#pragma once

#include "PulseLink.h"

#include <QByteArray>
#include <QString>

namespace forca {

class ClipPlayer {
  public:
    ClipPlayer() = default;
    ~ClipPlayer();
    ClipPlayer(const ClipPlayer&) = delete;
    ClipPlayer& operator=(const ClipPlayer&) = delete;

    // Opening an open player stops and closes it first; a clip that cannot be used leaves it
    // silent.
    void open(const QString& path);
    // A clip still playing at `askedMs`, the click's time on PulseLink's clock, goes on.
    PulseLink::Cue play(qint64 askedMs);
    void close();

  private:
    bool playing(qint64 atMs) const { return playedMs_ >= 0 && atMs - playedMs_ < lengthMs_; }

    QByteArray name_; // in the server's cache; empty when silent
    qint64 lengthMs_ = 0;
    qint64 playedMs_ = -1; // when the last play was asked
};

} // namespace forca
