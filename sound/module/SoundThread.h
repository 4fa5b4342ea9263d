// SPDX-License-Identifier: MIT
// The thread where the players' clips are read and handed to the server's connection. A read can
// wait for the disk, so none runs on the window's thread: the window posts what it wants and goes
// on.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QObject;
class QThread;

namespace forca {

class ClipPlayer;

class SoundThread {
  public:
    SoundThread();
    // Gives the thread a short time to close its players and end; a held one is left behind, on
    // purpose, and never joined.
    ~SoundThread();
    SoundThread(const SoundThread&) = delete;
    SoundThread& operator=(const SoundThread&) = delete;

    // Both return at once. Reads `path` into `clip` for the open numbered `ticket`.
    void read(std::shared_ptr<ClipPlayer> clip, int ticket, const QString& path);
    // A cue asked before its clip was read, played once it is: dropped rather than played late,
    // when this thread was held.
    void play(std::shared_ptr<ClipPlayer> clip, qint64 askedMs);

    // Held for longer than any read takes.
    bool stuck() const;

  private:
    struct Inside;

    void post(std::function<void(Inside&)> task);

    QThread* thread_;
    QObject* context_; // lives on the thread
    Inside* inside_;   // used only on the thread, but for its busy clock
};

} // namespace forca
