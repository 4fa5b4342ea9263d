// SPDX-License-Identifier: MIT
// The sound module: the only piece that speaks to the sound server. The game loads it once its
// window is painted, so neither the library nor the connection to the server delays the start.
//
// One way to play a cue: each clip is put in the server's sample cache once, and a click asks the
// server to play it from there. It plays on whatever output is the default at that moment, so
// nothing follows the desktop's moves, and nothing of the game stays on the output between cues.
// Chosen with bench/click_to_sound under PulseAudio (200 hits, 200 misses; medians and p95 in ms,
// hits then misses): this module 4.5 (8.0), 4.7 (7.9), a kept QAudioSink 4.3 (12.1), 4.4 (10.0):
// 1.03x and 1.07x at the median, 0.67x and 0.79x at p95. Under PipeWire 0.3.65 (--pipewire, 60
// each) it misses that mark: 31.2 (38.9), 32.2 (53.3), as the cache from a bare button, where a
// kept stream takes 15.1 (19.0), 15.5 (17.2): 2.07x, since each cue is a new stream that
// WirePlumber must link (a QAudioSink there plays only its first clip). A stream kept per player
// and paused between cues meets it on both servers: bench/README.md.
//
// Threads, and what each owns:
// - The window's thread owns the players (Player below), each a number in PulseLink. It asks and
//   goes on: every call only queues a request for the server.
// - "forca pulse", libpulse's loop thread, owns the connection: it waits for the server, answers
//   it, and makes the connection again when the server comes back.
// - A reader thread per clip file, once per run, reads and checks it (a read can wait for the
//   disk), hands it to PulseLink and ends. A reset only looks the clip up.
// Everything PulseLink holds (the clips, the players' cues, the connection) is guarded by one
// lock, the loop's (pa_threaded_mainloop_lock): the loop thread holds it while it calls back, the
// others for each call. Nobody holds it while waiting for the server or the disk, and nothing but
// the log's own lock is ever taken under it.
#include "PulseLink.h"
#include "SoundPlayer.h"

namespace forca {

namespace {

class Player : public SoundPlayer {
  public:
    Player() : id_(PulseLink::instance().join()) {}
    ~Player() override { PulseLink::instance().leave(id_); }

    void open(const QString& path) override { PulseLink::instance().open(id_, path); }
    void play() override { PulseLink::instance().play(id_); }
    void close() override { PulseLink::instance().open(id_, {}); }

  private:
    int id_;
};

class PulseFactory : public QObject, public SoundFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID FORCA_SOUND_FACTORY_IID)
    Q_INTERFACES(forca::SoundFactory)

  public:
    std::unique_ptr<SoundPlayer> makePlayer() override { return std::make_unique<Player>(); }
};

} // namespace

} // namespace forca

#include "SoundPlugin.moc"
