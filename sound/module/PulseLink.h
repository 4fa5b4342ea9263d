// SPDX-License-Identifier: MIT
// The game's one connection to the sound server, kept for the whole run on a thread of its own
// and made again whenever the server comes back, however long it was away. Each clip has a
// playback stream of its own, kept open on the default output and paused at rest: a cue is a
// write into it, so the game never waits for a stream to open. The streams follow the desktop when
// it moves sound elsewhere. Each clip is also in the server's sample cache, which plays a cue on
// whatever output is the default at that moment while its stream is being made again.
//
// Not Qt Multimedia: its PulseAudio connection tries again only once, 3 s after it was lost, and a
// server not yet back then leaves the game silent until it is restarted.
#pragma once

#include <QByteArray>

#include <pulse/sample.h>

#include <cstdint>

namespace forca {

// How a clip's samples are laid out: their format, rate and channels.
using SampleLayout = pa_sample_spec;

// A clip as the server keeps it: named after what it holds, so that a game started again, or two
// games at once, use one entry of the cache rather than add to it.
struct CachedClip {
    QByteArray name;
    SampleLayout layout{};
    QByteArray samples;

    qint64 lengthMs() const {
        return qint64(pa_bytes_to_usec(std::uint64_t(samples.size()), &layout) / 1000);
    }
};

class PulseLink {
  public:
    // Connects at its first use. Never deleted: its thread may be inside a server's call when the
    // game ends, and the process's end takes both.
    static PulseLink& instance();

    // Kept in the cache from now on, whenever the server is there.
    void keep(const CachedClip& clip);

    enum class Cue { Asked, Quiet, Lost };
    // Returns at once: Asked when the request went to the server (or waits for the clip to reach
    // it), Quiet when the connection is still being made, Lost when there is no server to play on.
    // `askedMs` is the click's time on `steadyMs`'s clock: a cue that would sound later than a
    // second after it is stopped.
    Cue play(const QByteArray& name, qint64 askedMs);
    // Stops what `name` plays now, if anything.
    void stop(const QByteArray& name);

    static qint64 steadyMs();
    // A cue later than this after its click would no longer belong to it.
    static constexpr qint64 kFreshMs = 1000;

    PulseLink(const PulseLink&) = delete;
    PulseLink& operator=(const PulseLink&) = delete;

  private:
    PulseLink();
    struct Inside;
    Inside* inside_;
};

// Once per loss, and once when it comes back.
void soundLost();
void soundBack();

} // namespace forca
