// SPDX-License-Identifier: MIT
// What the sound module keeps for the rest of the run on purpose, never deleted: a thread that may
// be inside a call that does not return (the sound server's, the disk's) when the game is done
// with it. Deleting it would end the process or free what it still uses; the process's end takes
// it. Held here, where the leak checker finds it and a reader finds all of them.
#pragma once

#include <mutex>
#include <vector>

namespace forca {

// One list for every kind of object.
inline void keepForever(const void* object) {
    static std::mutex guard;
    static auto* kept = new std::vector<const void*>;
    const std::scoped_lock lock(guard);
    kept->push_back(object);
}

template <typename T> T* keptAlive(T* object) {
    keepForever(object);
    return object;
}

} // namespace forca
