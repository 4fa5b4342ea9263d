// SPDX-License-Identifier: MIT
// One player's clip. The sound thread reads and checks it, since reading can wait for the disk, and
// hands it to the sound server's connection; from then on the window's thread asks for its cues
// itself, so a click's sound waits for no other thread of the game. Shared by both threads.
#pragma once

#include "PulseLink.h"

#include <QByteArray>
#include <QString>

#include <mutex>
#include <optional>

namespace forca {

// The clip at `path` as the server will keep it, or nothing (said once) when it cannot be used.
std::optional<CachedClip> readClip(const QString& path);

class ClipPlayer {
  public:
    ClipPlayer() = default;
    ~ClipPlayer();
    ClipPlayer(const ClipPlayer&) = delete;
    ClipPlayer& operator=(const ClipPlayer&) = delete;

    // A new clip is on its way: what plays now stops, and cues wait for the read numbered by the
    // returned ticket.
    int reopen();
    // The read of `ticket` is done (on the sound thread); a read that a later open or close has
    // overtaken is dropped.
    void ready(int ticket, const std::optional<CachedClip>& clip);
    // Nothing while the clip is still being read. A clip still playing at `askedMs`, the click's
    // time on PulseLink's clock, goes on; a silent player stays Quiet.
    std::optional<PulseLink::Cue> play(qint64 askedMs);
    void close();

  private:
    bool playing(qint64 atMs) const { return playedMs_ >= 0 && atMs - playedMs_ < lengthMs_; }
    void stop();

    std::mutex mutex_;
    int ticket_ = 0;
    bool reading_ = false;
    QByteArray name_; // as the server knows it; empty when silent
    qint64 lengthMs_ = 0;
    qint64 playedMs_ = -1; // when the last play was asked
};

} // namespace forca
