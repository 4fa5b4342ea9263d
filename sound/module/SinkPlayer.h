// SPDX-License-Identifier: MIT
// A clip checked and read once per open, handed whole to its own audio stream at each play; the
// sound server mixes the four players.
#pragma once

#include "SoundPlayer.h"

#include <QAudioDevice>
#include <QByteArray>
#include <QElapsedTimer>

class QAudioSink;

namespace forca {

class SinkPlayer : public SoundPlayer {
  public:
    explicit SinkPlayer(QAudioDevice output);
    ~SinkPlayer() override;

    void open(const QString& path) override;
    void play() override;
    void close() override;

  private:
    QAudioDevice output_;
    QByteArray samples_;
    QAudioSink* sink_ = nullptr;
    int bufferBytes_ = 0;
    qint64 lengthMs_ = 0;
    QElapsedTimer playing_; // since the last play
};

} // namespace forca
