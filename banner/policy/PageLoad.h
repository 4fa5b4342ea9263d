// SPDX-License-Identifier: MIT
// When a page is taken for a runaway by the time it takes: a plain decision over what the
// watch read of its processes, apart from how it reads them.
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

struct BusyLimits {
    std::int64_t windowMs;
    // CPU time the page's processes may take together within the window.
    std::int64_t cpuMs;
    // Part of the window one thread may want a CPU for: a thread that never once waits for
    // anything spins, however little of a crowded machine it gets...
    double wantedShare;
    // ...as long as it got this part of a core...
    double ranShare;
    // ...and sleeps at most this often: a page drawing every frame sleeps between frames, a
    // hundred times a second and more however crowded the machine, a spinning one never does.
    double sleepsPerSecond;
};

// What the last two windows of samples show: CPU time the page's processes took together in
// each, and a thread that wanted a CPU throughout the last without ever sleeping (what it gained
// over the window).
struct BusyVerdict {
    bool busy = false;
    std::int64_t windowMs = 0;
    std::int64_t cpuMs = 0;
    std::int64_t beforeMs = 0; // the window before it
    std::int64_t cpuBeforeMs = 0;
    std::optional<ThreadTime> spinner;
};

// Busy when the page's processes took a core's worth of CPU time in each of two whole windows in
// a row, or one of their threads wanted a CPU throughout the last without ever sleeping. How
// often a thread was found runnable says nothing: a page that draws every frame may be runnable
// at every sample and still use a small part of a core.
BusyVerdict pageBusy(std::span<const CpuRecord> processes, const BusyLimits& limits);

// The samples a decision still needs: the newest, and those back to two windows before it.
void keepWindows(CpuRecord& record, std::int64_t windowMs);

} // namespace forca
