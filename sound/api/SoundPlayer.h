// SPDX-License-Identifier: MIT
// One sound cue: open a clip, play it without restarting it, close it; and the factory of the
// real players, which lives in a module of its own (sound/module).
#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace forca {

class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    // Opening an open player closes it first. A clip that cannot be opened leaves the player
    // silent; the game goes on.
    virtual void open(const QString& path) = 0;
    // Returns at once; a clip still playing goes on, an ended one plays again from the start.
    virtual void play() = 0;
    virtual void close() = 0;
};

class SoundFactory {
  public:
    virtual ~SoundFactory() = default;
    virtual std::unique_ptr<SoundPlayer> makePlayer() = 0;
};

} // namespace forca

#define FORCA_SOUND_FACTORY_IID "forca.SoundFactory/1"
Q_DECLARE_INTERFACE(forca::SoundFactory, FORCA_SOUND_FACTORY_IID)
