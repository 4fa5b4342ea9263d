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
} // namespace

bool pageBusy(std::span<const CpuRecord> processes, std::int64_t windowMs, std::int64_t busyMs) {
    bool watchedLongEnough = false;
    std::int64_t gained = 0;
    for (const CpuRecord& record : processes) {
        if (record.empty()) {
            continue;
        }
        const CpuSample& first = windowStart(record, windowMs);
        watchedLongEnough = watchedLongEnough || record.back().atMs - first.atMs >= windowMs;
        gained += std::max<std::int64_t>(0, record.back().cpuMs - first.cpuMs);
    }
    return watchedLongEnough && gained >= busyMs;
}

void keepWindow(CpuRecord& record, std::int64_t windowMs) {
    if (record.empty()) {
        return;
    }
    const CpuSample start = windowStart(record, windowMs);
    std::erase_if(record, [&](const CpuSample& s) { return s.atMs < start.atMs; });
}

} // namespace forca
