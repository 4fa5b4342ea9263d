// SPDX-License-Identifier: MIT
// When a page is taken for a runaway by the time it takes: a plain decision over what the
// watch read of its processes, apart from how it reads them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace forca {

// A process's CPU time so far (all its threads, user and system), read at a moment.
struct CpuSample {
    std::int64_t atMs;
    std::int64_t cpuMs;
};

// One process's samples, oldest first.
using CpuRecord = std::vector<CpuSample>;

// Busy when the page's processes together gained at least busyMs of CPU time over the last
// windowMs, once the page has been watched that long. How often a thread was found runnable
// says nothing: a page that draws every frame may be runnable at every sample and still use a
// small part of a core.
bool pageBusy(std::span<const CpuRecord> processes, std::int64_t windowMs, std::int64_t busyMs);

// The samples a decision still needs: the newest, and those back to one window before it.
void keepWindow(CpuRecord& record, std::int64_t windowMs);

} // namespace forca
