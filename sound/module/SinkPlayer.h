// SPDX-License-Identifier: MIT
// A clip checked and read once per open, handed whole to its own audio stream at each play; the
// sound server mixes the four players. Used only on the sound thread: every call here may wait
// for the server.
//
// Not QSoundEffect: Qt 6.4's restarts one QAudioSink at every play, and its PulseAudio stream asks
// each time for the buffer the last stream was granted, which the server shrinks until the fifth
// play stalls for good with isPlaying() still true.
#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <QString>

class QAudioSink;

namespace forca {

class SinkPlayer {
  public:
    SinkPlayer() = default;
    ~SinkPlayer();
    SinkPlayer(const SinkPlayer&) = delete;
    SinkPlayer& operator=(const SinkPlayer&) = delete;

    // Opening an open player closes it first; a clip that cannot be used leaves it silent.
    void open(const QString& path);
    // On `output`, the system's default as it is now; a clip still playing at `askedMs`, the
    // click's time on a steady clock, goes on. False when a stream could not be started.
    bool play(const QAudioDevice& output, qint64 askedMs);
    void close();

  private:
    QAudioFormat format_;
    QByteArray samples_;
    QAudioSink* sink_ = nullptr;
    QAudioDevice sinkOutput_;
    int bufferBytes_ = 0;
    qint64 lengthMs_ = 0;
    qint64 playedMs_ = -1; // when the last play was asked
};

} // namespace forca
