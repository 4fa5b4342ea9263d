// SPDX-License-Identifier: MIT
// The game's sound players before and after the sound module is loaded. The module is loaded a
// moment after the first frame, or at the first cue asked before that: a player without the
// module only remembers its clip, and never holds a cue, so that the module alone decides what
// becomes of a cue that comes early.
#pragma once

#include "SoundPlayer.h"

#include <functional>
#include <vector>

namespace forca {

class SoundLoader {
  public:
    // `load` gives the module's factory, or nothing when it cannot be loaded.
    explicit SoundLoader(std::function<SoundFactory*()> load) : load_(std::move(load)) {}
    SoundLoader(const SoundLoader&) = delete;
    SoundLoader& operator=(const SoundLoader&) = delete;
    ~SoundLoader();

    std::unique_ptr<SoundPlayer> makePlayer();

    // Loads the module, once, on this thread, and gives every player, and every one made after,
    // its real voice; without a module the players stay silent.
    void load();

  private:
    class Player;

    std::function<SoundFactory*()> load_;
    bool loaded_ = false;
    SoundFactory* factory_ = nullptr;
    std::vector<Player*> players_;
};

} // namespace forca
