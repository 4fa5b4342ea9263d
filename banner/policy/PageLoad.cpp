// SPDX-License-Identifier: MIT
#include "PageLoad.h"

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
                                    const BusyLimits& limits) {
    const double span = double(last.atMs - first.atMs);
    for (const ThreadTime& now : last.threads) {
        for (const ThreadTime& then : first.threads) {
            const ThreadTime gained{now.id, now.wantedMs - then.wantedMs, now.ranMs - then.ranMs,
                                    now.sleeps - then.sleeps};
            if (then.id == now.id && double(gained.wantedMs) >= limits.wantedShare * span &&
                double(gained.ranMs) >= limits.ranShare * span &&
                double(gained.sleeps) <= limits.sleepsPerSecond * span / 1000) {
                return gained;
            }
        }
    }
    return std::nullopt;
}
} // namespace

BusyVerdict pageBusy(std::span<const CpuRecord> processes, const BusyLimits& limits) {
    BusyVerdict verdict;
    for (const CpuRecord& record : processes) {
        if (record.empty()) {
            continue;
        }
        const CpuSample& first = windowStart(record, limits.windowMs);
        const CpuSample& last = record.back();
        const std::int64_t span = last.atMs - first.atMs;
        verdict.windowMs = std::max(verdict.windowMs, span);
        if (span >= limits.windowMs && !verdict.spinner) {
            verdict.spinner = spinnerOf(first, last, limits);
        }
        verdict.cpuMs += std::max<std::int64_t>(0, last.cpuMs - first.cpuMs);
        const CpuSample& earlier = windowStart(record, kWindowsInARow * limits.windowMs);
        verdict.beforeMs = std::max(verdict.beforeMs, first.atMs - earlier.atMs);
        verdict.cpuBeforeMs += std::max<std::int64_t>(0, first.cpuMs - earlier.cpuMs);
    }
    const bool watched = verdict.windowMs >= limits.windowMs && verdict.beforeMs >= limits.windowMs;
    verdict.busy = verdict.spinner || (watched && verdict.cpuMs >= limits.cpuMs &&
                                       verdict.cpuBeforeMs >= limits.cpuMs);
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
