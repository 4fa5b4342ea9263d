// SPDX-License-Identifier: MIT
#include "Runaway.h"

#include <algorithm>

namespace forca {

namespace {
// CPU time is judged over this many windows in a row: a page's processes still starting after it
// came (a renderer, a spare one, the compositor's first frames) can take more than a core for a
// few seconds.
constexpr std::int64_t kWindowsInARow = 2;

// The newest sample at least a window older than the last, or the oldest there is.
const CpuSample& windowStart(const CpuRecord& record, std::int64_t windowMs) {
    const std::int64_t last = record.back().atMs;
    auto it = std::find_if(record.rbegin(), record.rend(),
                           [&](const CpuSample& s) { return last - s.atMs >= windowMs; });
    return it == record.rend() ? record.front() : *it;
}

// What a thread that wanted a CPU throughout without sleeping gained over the window.
std::optional<ThreadTime> spinnerOf(const CpuSample& first, const CpuSample& last,
                                    const RunawayLimits& limits) {
    const double span = double(last.atMs - first.atMs);
    for (const ThreadTime& now : last.threads) {
        for (const ThreadTime& then : first.threads) {
            const ThreadTime gained{now.id, now.wantedMs - then.wantedMs, now.ranMs - then.ranMs,
                                    now.sleeps - then.sleeps};
            if (then.id == now.id && double(gained.wantedMs) >= limits.spinWantedShare * span &&
                double(gained.ranMs) >= limits.spinRanShare * span &&
                double(gained.sleeps) <= limits.spinSleepsPerSecond * span / 1000) {
                return gained;
            }
        }
    }
    return std::nullopt;
}

// Adds what one process took in the last window and the one before it.
void addCpu(const CpuRecord& record, const RunawayLimits& limits, RunawayVerdict& verdict) {
    if (record.empty()) {
        return;
    }
    const CpuSample& first = windowStart(record, limits.windowMs);
    const CpuSample& last = record.back();
    const CpuSample& earlier = windowStart(record, kWindowsInARow * limits.windowMs);
    verdict.windowMs = std::max(verdict.windowMs, last.atMs - first.atMs);
    verdict.cpuMs += std::max<std::int64_t>(0, last.cpuMs - first.cpuMs);
    verdict.beforeMs = std::max(verdict.beforeMs, first.atMs - earlier.atMs);
    verdict.cpuBeforeMs += std::max<std::int64_t>(0, first.cpuMs - earlier.cpuMs);
}
} // namespace

RunawayVerdict judgeRunaway(const PageSamples& samples, const RunawayLimits& limits) {
    RunawayVerdict verdict;
    for (const CpuRecord& record : samples.processes) {
        addCpu(record, limits, verdict);
        if (!record.empty() && !verdict.spinner) {
            const CpuSample& first = windowStart(record, limits.windowMs);
            if (record.back().atMs - first.atMs >= limits.windowMs) {
                verdict.spinner = spinnerOf(first, record.back(), limits);
            }
        }
    }
    const std::int64_t pageCpuMs = verdict.cpuMs;
    addCpu(samples.game, limits, verdict);
    verdict.gameCpuMs = verdict.cpuMs - pageCpuMs;

    const bool watched = verdict.windowMs >= limits.windowMs && verdict.beforeMs >= limits.windowMs;
    if (samples.largestProcessBytes > limits.processBytes) {
        verdict.runaway = Runaway::ProcessMemory;
    } else if (samples.gameGrowthBytes > limits.gameGrowthBytes) {
        verdict.runaway = Runaway::GameGrowth;
    } else if (verdict.spinner) {
        verdict.runaway = Runaway::Spinning;
    } else if (watched && verdict.cpuMs >= limits.cpuMs && verdict.cpuBeforeMs >= limits.cpuMs) {
        verdict.runaway = Runaway::Busy;
    }
    return verdict;
}

void keepWindows(CpuRecord& record, std::int64_t windowMs) {
    if (record.empty()) {
        return;
    }
    const std::int64_t start = windowStart(record, kWindowsInARow * windowMs).atMs;
    std::erase_if(record, [&](const CpuSample& s) { return s.atMs < start; });
}

} // namespace forca
