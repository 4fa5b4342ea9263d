// SPDX-License-Identifier: MIT
// The game's one connection to the sound server, kept for the whole run on a thread of its own
// and made again whenever the server comes back, however long it was away. Every clip is put in
// the server's sample cache once read, and a cue asks the server to play it from there, on
// whatever output is the default at that moment.
//
// Not Qt Multimedia: its PulseAudio connection tries again only once, 3 s after it was lost, and a
// server not yet back then leaves the game silent until it is restarted.
#pragma once

#include <QString>

namespace forca {

class PulseLink {
  public:
    // Connects at its first use. Never deleted: its thread may be inside a server's call when the
    // game ends, and the process's end takes both.
    static PulseLink& instance();

    // Each call returns at once, whatever the server and the disk do.
    // A new player's number, for the calls below.
    int join();
    // What the player played stops; its clip is read, once per run, if it was not yet. An empty
    // path leaves the player silent.
    void open(int player, const QString& path);
    // A clip still playing goes on; an ended one plays again from the start.
    void play(int player);
    void leave(int player);

    PulseLink(const PulseLink&) = delete;
    PulseLink& operator=(const PulseLink&) = delete;

  private:
    PulseLink();
    struct Inside;
    Inside* inside_;
};

} // namespace forca
