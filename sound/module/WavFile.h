// SPDX-License-Identifier: MIT
// Checks that bytes are a well-formed PCM WAV before any of them reaches the speakers. Plain C++,
// so it can be fuzzed on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace forca {

// Larger files are refused unread: the game's clips are a few hundred kilobytes.
inline constexpr std::size_t kMaxClipBytes = 4 * 1024 * 1024;

struct WavClip {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;                 // 8 (unsigned) or 16 (signed, little-endian)
    std::span<const std::uint8_t> samples; // within the checked bytes, whole frames only
};

struct WavCheck {
    WavClip clip;
    std::string refusal; // empty when the bytes are a playable clip; else why not, in Portuguese
    explicit operator bool() const { return refusal.empty(); }
};

WavCheck checkWav(std::span<const std::uint8_t> bytes);

} // namespace forca
