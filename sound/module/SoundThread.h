// SPDX-License-Identifier: MIT
// The thread where the players read their clips and hand them to the server's connection. A read
// can wait for the disk, so none runs on the window's thread: the window posts what it wants and
// goes on.
#pragma once

#include <QString>

#include <functional>

class QObject;
class QThread;

namespace forca {

class SoundThread {
  public:
    SoundThread();
    // Gives the thread a short time to close its players and end; a held one is left behind, on
    // purpose, and never joined.
    ~SoundThread();
    SoundThread(const SoundThread&) = delete;
    SoundThread& operator=(const SoundThread&) = delete;

    // All return at once. A play that cannot start now, because the thread is held, is dropped
    // rather than played late.
    void open(int player, const QString& path);
    void play(int player);
    void close(int player);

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
