// SPDX-License-Identifier: MIT
// The game's sound players before and after the sound module is loaded. Players made before the
// load remember what they were asked and hand it to their real player once it exists.
#pragma once

#include "SoundPlayer.h"

#include <QPluginLoader>

#include <vector>

namespace forca {

class SoundLoader {
  public:
    explicit SoundLoader(const QString& path);
    ~SoundLoader();

    std::unique_ptr<SoundPlayer> makePlayer();

    // Loads the module, at most once, and gives every player its real voice. Without a module
    // the players stay silent.
    void load();

  private:
    class Player;

    QPluginLoader loader_;
    SoundFactory* factory_ = nullptr;
    bool tried_ = false;
    std::vector<Player*> players_;
};

} // namespace forca
