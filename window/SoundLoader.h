// SPDX-License-Identifier: MIT
// The game's sound players before and after the sound module is loaded. Players made before the
// module comes remember what they were asked and hand it to their real player once it exists.
#pragma once

#include "SoundPlayer.h"

#include <vector>

namespace forca {

class SoundLoader {
  public:
    SoundLoader() = default;
    SoundLoader(const SoundLoader&) = delete;
    SoundLoader& operator=(const SoundLoader&) = delete;
    ~SoundLoader();

    std::unique_ptr<SoundPlayer> makePlayer();

    // Gives every player, and every one made after, its real voice from the module's factory;
    // the first factory stays. Without one the players stay silent.
    void attach(SoundFactory* factory);

  private:
    class Player;

    SoundFactory* factory_ = nullptr;
    std::vector<Player*> players_;
};

} // namespace forca
