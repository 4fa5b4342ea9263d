// SPDX-License-Identifier: MIT
// The sound module: the only piece that speaks to the sound server. The game loads it once its
// window is painted, so neither the library nor the connection to the server delays the start.
//
//   window's thread                sound thread            "forca pulse" thread
//   PostedPlayer --read------------> readClip (the disk)
//        |                               | ready
//        +---- ClipPlayer (shared) <-----+
//                  | cue, once read: --lock--> PulseLink: one connection, made again whenever
//                                              the server comes back; a kept stream per clip
//                                              and the clips in its cache
//
// Who owns what, and how long it lives:
// - The window owns its players; they share one Voices, which owns the sound thread and counts
//   the players: the last one gone is the window closing, and the thread goes with it.
// - Each player owns a ClipPlayer, shared with the reads and early cues posted to the sound thread
//   (a mutex guards it). A click asks for its cue on the window's thread itself; only a cue asked
//   before its clip was read goes through the sound thread, after the read.
// - A sound thread held longer than any read takes is replaced by a fresh one at the next cue,
//   which reads the clip again (Voices' generation); a read that comes back late is dropped by its
//   ticket.
// - PulseLink lives from the first player to the end of the process. Its thread only waits for the
//   server and answers it; a connection that fails is made again, the clips put back in the cache
//   and their streams opened anew on the default output, as when the default changes.
//   Its calls only queue a request under a lock the loop holds for short callbacks, never while
//   waiting for the server, so a stalled server cannot hold the window.
//
// Kept alive on purpose, never deleted, and gathered by keptAlive (KeptAlive.h): the connection
// and its thread, which may be inside a server's call when the game ends; and a sound thread held
// past its replacement or the window's close, which may come back to use what it holds. The game
// ends its process with _Exit rather than unwinding it, so no static destructor runs under them.
#include "ClipPlayer.h"
#include "PulseLink.h"
#include "SoundPlayer.h"
#include "SoundThread.h"

#include <memory>

namespace forca {

namespace {

// The sound thread the players share, replaced when a read holds it, so that a clip can be read
// again at the next cue even if the held thread never comes back. The output is not lost for it,
// and nothing is said. Used on the window's thread only.
class Voices {
  public:
    SoundThread& current() {
        if (!thread_) {
            thread_ = std::make_unique<SoundThread>();
            ++generation_;
        }
        return *thread_;
    }

    SoundThread& renewed() {
        if (thread_ && thread_->stuck()) {
            thread_.reset();
        }
        return current();
    }

    // Which thread `current` gave: a player opened on an earlier one must open again.
    int generation() const { return thread_ ? generation_ : -1; }

    void join() { ++players_; }

    // The last player gone is the window closing: the thread goes too.
    void leave() {
        if (--players_ == 0) {
            thread_.reset();
        }
    }

  private:
    std::unique_ptr<SoundThread> thread_;
    int generation_ = 0;
    int players_ = 0;
};

class PostedPlayer : public SoundPlayer {
  public:
    explicit PostedPlayer(std::shared_ptr<Voices> voices)
        : voices_(std::move(voices)), clip_(std::make_shared<ClipPlayer>()) {
        voices_->join();
    }

    ~PostedPlayer() override {
        close();
        voices_->leave();
    }

    void open(const QString& path) override {
        path_ = path;
        read();
    }

    void play() override {
        if (path_.isEmpty()) {
            return;
        }
        const qint64 asked = PulseLink::steadyMs();
        // A clip already read is asked for from here: no other thread of the game stands between
        // the click and the server.
        if (const auto cue = clip_->play(asked)) {
            if (*cue == PulseLink::Cue::Lost) {
                soundLost();
            }
            return;
        }
        // A read held by the disk holds the thread: the next cue after the hold goes to a fresh
        // one, which must read the clip again.
        SoundThread& thread = voices_->renewed();
        if (readOn_ != voices_->generation()) {
            read();
        }
        thread.play(clip_, asked);
    }

    void close() override {
        path_.clear();
        clip_->close();
        readOn_ = -1;
    }

  private:
    void read() {
        const int ticket = clip_->reopen();
        voices_->renewed().read(clip_, ticket, path_);
        readOn_ = voices_->generation();
    }

    std::shared_ptr<Voices> voices_;
    std::shared_ptr<ClipPlayer> clip_;
    QString path_;
    int readOn_ = -1;
};

class SinkFactory : public QObject, public SoundFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID FORCA_SOUND_FACTORY_IID)
    Q_INTERFACES(forca::SoundFactory)

  public:
    std::unique_ptr<SoundPlayer> makePlayer() override {
        return std::make_unique<PostedPlayer>(voices_);
    }

  private:
    std::shared_ptr<Voices> voices_ = std::make_shared<Voices>();
};

} // namespace

} // namespace forca

#include "SoundPlugin.moc"
