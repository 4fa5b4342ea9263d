// SPDX-License-Identifier: MIT
// The sound module: the only piece that speaks to the sound server. The game loads it once its
// window is painted, so neither the library nor the connection to the server delays the start.
//
//   window's thread          sound thread              "forca pulse" thread
//   PostedPlayer  --post-->  ClipPlayer (reads, checks) --lock--> PulseLink: one connection,
//   (Voices: one thread,     one per player             made again whenever the server comes
//    replaced if held)                                  back; the clips in the server's cache
//
// Who owns what, and how long it lives:
// - The window owns its players; they share one Voices, which owns the sound thread and counts
//   the players: the last one gone is the window closing, and the thread goes with it.
// - The sound thread owns the ClipPlayers (one per window player, by number) and is the only one
//   to touch them. A thread held longer than any read takes is replaced by a fresh one at the next
//   cue; a player opened on the old one opens again on the new (Voices' generation).
// - PulseLink lives from the first player to the end of the process. Its thread only waits for the
//   server and answers it; a connection that fails is made again, the clips put back in the cache.
//
// Kept alive on purpose, never deleted, and gathered by keptAlive (KeptAlive.h): the connection
// and its thread, which may be inside a server's call when the game ends; and a sound thread held
// past its replacement or the window's close, which may come back to use what it holds. The game
// ends its process with _Exit rather than unwinding it, so no static destructor runs under them.
#include "PulseLink.h"
#include "SoundPlayer.h"
#include "SoundThread.h"

#include <memory>

namespace forca {

namespace {

// The sound thread the players share, replaced when the server holds it, so that sound comes back
// at the next cue even if the held thread never does. Used on the window's thread only.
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
            soundLost();
            thread_.reset();
        }
        return current();
    }

    // Which thread `current` gave: a player opened on an earlier one must open again.
    int generation() const { return thread_ ? generation_ : -1; }

    int join() {
        ++players_;
        return nextId_++;
    }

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
    int nextId_ = 0;
};

class PostedPlayer : public SoundPlayer {
  public:
    explicit PostedPlayer(std::shared_ptr<Voices> voices)
        : voices_(std::move(voices)), id_(voices_->join()) {}

    ~PostedPlayer() override {
        close();
        voices_->leave();
    }

    void open(const QString& path) override {
        path_ = path;
        voices_->renewed().open(id_, path);
        openedOn_ = voices_->generation();
    }

    void play() override {
        if (path_.isEmpty()) {
            return;
        }
        // A read held by the disk holds the thread: the next cue after the hold goes to a fresh
        // one.
        SoundThread& thread = voices_->renewed();
        if (openedOn_ != voices_->generation()) { // a new thread knows nothing of the clip
            thread.open(id_, path_);
            openedOn_ = voices_->generation();
        }
        thread.play(id_);
    }

    void close() override {
        path_.clear();
        if (openedOn_ >= 0 && openedOn_ == voices_->generation()) {
            voices_->current().close(id_);
        }
        openedOn_ = -1;
    }

  private:
    std::shared_ptr<Voices> voices_;
    int id_;
    QString path_;
    int openedOn_ = -1;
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
