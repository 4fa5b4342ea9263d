// SPDX-License-Identifier: MIT
#include "PageLoad.h"

#include <algorithm>

namespace forca {

namespace {
// The newest sample at least a window older than the last, or the oldest there is.
const CpuSample& windowStart(const CpuRecord& record, std::int64_t windowMs) {
    const std::int64_t last = record.back().atMs;
    auto it = std::find_if(record.rbegin(), record.rend(),
                           [&](const CpuSample& s) { return last - s.atMs >= windowMs; });
    return it == record.rend() ? record.front() : *it;
}

bool aThreadSpun(const CpuSample& first, const CpuSample& last, const BusyLimits& limits) {
    const double span = double(last.atMs - first.atMs);
    return std::any_of(last.threads.cbegin(), last.threads.cend(), [&](const ThreadTime& now) {
        return std::any_of(
            first.threads.cbegin(), first.threads.cend(), [&](const ThreadTime& then) {
                return then.id == now.id &&
                       double(now.wantedMs - then.wantedMs) >= limits.wantedShare * span &&
                       double(now.ranMs - then.ranMs) >= limits.ranShare * span &&
                       double(now.sleeps - then.sleeps) <= limits.sleepsPerSecond * span / 1000;
            });
    });
}
} // namespace

bool pageBusy(std::span<const CpuRecord> processes, const BusyLimits& limits) {
    bool watchedLongEnough = false;
    bool spun = false;
    std::int64_t gained = 0;
    for (const CpuRecord& record : processes) {
        if (record.empty()) {
            continue;
        }
        const CpuSample& first = windowStart(record, limits.windowMs);
        const CpuSample& last = record.back();
        const bool whole = last.atMs - first.atMs >= limits.windowMs;
        watchedLongEnough = watchedLongEnough || whole;
        spun = spun || (whole && aThreadSpun(first, last, limits));
        gained += std::max<std::int64_t>(0, last.cpuMs - first.cpuMs);
    }
    return spun || (watchedLongEnough && gained >= limits.cpuMs);
}

void keepWindow(CpuRecord& record, std::int64_t windowMs) {
    if (record.empty()) {
        return;
    }
    const std::int64_t start = windowStart(record, windowMs).atMs;
    std::erase_if(record, [&](const CpuSample& s) { return s.atMs < start; });
}

} // namespace forca
