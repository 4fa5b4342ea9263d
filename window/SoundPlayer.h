// One sound cue: open a clip, play it without restarting it, close it.
#pragma once

#include <QString>

#include <memory>

class QSoundEffect;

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

// Plays WAV straight to the audio server, with no media backend to start.
class EffectPlayer : public SoundPlayer {
  public:
    EffectPlayer();
    ~EffectPlayer() override;

    void open(const QString& path) override;
    void play() override;
    void close() override;

  private:
    std::unique_ptr<QSoundEffect> effect_;
};

// Says once per run, on standard error, that a clip could not be opened.
void reportUnopenedClip(const QString& path);

} // namespace forca
