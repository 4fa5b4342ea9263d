// SPDX-License-Identifier: MIT
// When the page shown in the strip is a runaway, to be ended: a plain decision over what the watch
// read of the page's processes and of the game itself, apart from how it reads them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace forca {

// What one thread has wanted so far: its time on a CPU and its time waiting for one; and of
// that, its time on a CPU; and how often it gave the CPU up to wait for something.
struct ThreadTime {
    std::int64_t id;
    std::int64_t wantedMs;
    std::int64_t ranMs;
    std::int64_t sleeps = 0;
};

// A process read at a moment: its CPU time so far (all its threads, user and system) and,
// when it had been running since the sample before, what each of its threads has wanted.
struct CpuSample {
    std::int64_t atMs;
    std::int64_t cpuMs;
    std::vector<ThreadTime> threads = {};
};

// One process's samples, oldest first.
using CpuRecord = std::vector<CpuSample>;

// Every limit of the rule: generous for an advertising strip, far below what would hold the
// machine or the game.
struct RunawayLimits {
    std::int64_t windowMs = 4000;
    // CPU time the page may cost within each of two windows in a row: its own processes' and the
    // game's together, for the engine does some of a page's work in the game's process.
    std::int64_t cpuMs = 3000;
    // Part of the window one of the page's threads may want a CPU for: one that never once waits
    // for anything spins, however little of a crowded machine it gets...
    double spinWantedShare = 0.9;
    // ...as long as it got this part of a core (a thread merely waiting its turn is not judged by
    // what it wanted; a spinner gets that unless some twenty threads per core want it too)...
    double spinRanShare = 0.05;
    // ...and sleeps at most this often: a page drawing every frame sleeps between frames, a
    // hundred times a second and more however crowded the machine, a spinning one never does.
    double spinSleepsPerSecond = 5;
    // Memory one of the page's processes may hold.
    std::int64_t processBytes = 300LL * 1024 * 1024;
    // What the game itself may grow by while one page is shown.
    std::int64_t gameGrowthBytes = 64LL * 1024 * 1024;
    // The engine's own start-up grows the game and takes seconds of CPU: the page is judged from
    // its arrival, or from this long after it was asked for if it never arrives.
    std::int64_t settleMs = 10000;
};

// What the watch read since the page settled.
struct PageSamples {
    // The page's processes; a thread's times only while its process was running.
    std::span<const CpuRecord> processes;
    // The game's own process: its CPU time only.
    const CpuRecord& game;
    // The page's largest process at the last read.
    std::int64_t largestProcessBytes = 0;
    // How much the game grew since the page settled.
    std::int64_t gameGrowthBytes = 0;
};

enum class Runaway { No, Busy, Spinning, ProcessMemory, GameGrowth };

// The verdict and the figures behind it.
struct RunawayVerdict {
    Runaway runaway = Runaway::No;
    std::int64_t windowMs = 0;
    std::int64_t cpuMs = 0; // the page's processes and the game together
    std::int64_t gameCpuMs = 0;
    std::int64_t beforeMs = 0; // the window before it
    std::int64_t cpuBeforeMs = 0;
    // A thread that wanted a CPU throughout the last window without ever sleeping, and what it
    // gained over it.
    std::optional<ThreadTime> spinner;
};

// A runaway when one of the page's processes holds too much memory, or the game grew too much
// with it; when the page and the game took a core's worth of CPU time in each of two whole
// windows in a row; or when one of the page's threads wanted a CPU throughout the last without
// ever sleeping. How often a thread was found runnable says nothing: a page that draws every
// frame may be runnable at every sample and still use a small part of a core.
RunawayVerdict judgeRunaway(const PageSamples& samples, const RunawayLimits& limits);

// The samples a decision still needs: the newest, and those back to two windows before it.
void keepWindows(CpuRecord& record, std::int64_t windowMs);

} // namespace forca
