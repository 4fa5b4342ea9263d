// SPDX-License-Identifier: MIT
// The built-in Bible-themed words, drawn when the player leaves the word field empty.
#pragma once

#include <array>
#include <random>
#include <string_view>

namespace forca {

inline constexpr std::size_t kWordCount = 129;
inline constexpr std::size_t kLongestBuiltInWord = 15;

// Entries 1..129 in the order the game has always had them ("fortaleza" twice, on purpose).
extern const std::array<std::u16string_view, kWordCount> kPalavras;

// Uniform over the entries, so a word listed twice comes up twice as often.
std::u16string Palvraaleatoria(std::mt19937& generator);

} // namespace forca
