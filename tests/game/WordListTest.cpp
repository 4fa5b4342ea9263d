// SPDX-License-Identifier: MIT
#include "WordList.h"
#include "Game.h"
#include "Recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using forca::testing::utf8;

namespace forca {
namespace {

// Pins down the built-in word table and the random draw from it. The first tests fix the table's
// size, some positions, its single duplicate and the limits each entry keeps. The last one draws
// many words and relies on that duplicate when it computes the expected counts.
TEST(WordList, HoldsTheEntriesAsWritten) {
    // Stops the test on a wrong size, since index 128 below is valid only with 129 entries.
    ASSERT_EQ(kPalavras.size(), 129u);
    EXPECT_EQ(utf8(std::u16string(kPalavras[0])), "Apostolos");
    EXPECT_EQ(utf8(std::u16string(kPalavras[5])), "EspiritoSanto");
    EXPECT_EQ(utf8(std::u16string(kPalavras[13])), "Noé");
    EXPECT_EQ(utf8(std::u16string(kPalavras[117])), "jordão");
    EXPECT_EQ(utf8(std::u16string(kPalavras[98])), "fortaleza");
    EXPECT_EQ(utf8(std::u16string(kPalavras[128])), "fortaleza");
}

TEST(WordList, OnlyFortalezaRepeats) {
    std::map<std::u16string_view, int> seen;
    for (const auto w : kPalavras) {
        ++seen[w];
    }
    // 129 entries with 128 distinct leave room for one duplicate only.
    EXPECT_EQ(seen.size(), 128u);
    EXPECT_EQ(seen[u"fortaleza"], 2);
}

TEST(WordList, EveryEntryIsAPlayableWordOfThreeToFifteen) {
    std::size_t shortest = 100, longest = 0;
    for (const auto w : kPalavras) {
        const std::u16string word(w);
        shortest = std::min(shortest, word.size());
        longest = std::max(longest, word.size());
        EXPECT_TRUE(isPlayable(word)) << utf8(word);
        EXPECT_EQ(word.find_first_of(u" 0123456789WwYy"), std::u16string::npos) << utf8(word);
    }
    EXPECT_EQ(shortest, 3u);
    EXPECT_EQ(longest, kLongestBuiltInWord);
}

TEST(Palvraaleatoria, DrawsEveryEntryUniformly) {
    std::mt19937 generator(20261215);
    constexpr int kPerEntry = 200;
    constexpr int kDraws = kPerEntry * static_cast<int>(kWordCount);
    std::map<std::u16string, int> counts;
    for (int i = 0; i < kDraws; ++i) {
        const auto word = Palvraaleatoria(generator);
        ASSERT_FALSE(word.empty());
        ++counts[word];
    }
    // Must precede the sum below, which covers drawn words only and would miss an absent one.
    ASSERT_EQ(counts.size(), 128u) << "some entry never came up";
    double chi2 = 0;
    for (const auto& [word, observed] : counts) {
        // "fortaleza" fills two entries, so 400 draws are expected instead of 200.
        const double expected = word == u"fortaleza" ? 2.0 * kPerEntry : kPerEntry;
        // A word expected 200 times but drawn 220 times adds 20 * 20 / 200 = 2.
        chi2 += (observed - expected) * (observed - expected) / expected;
    }
    // 127 degrees of freedom: 185 lies far beyond the 0.999 quantile (about 176).
    EXPECT_LT(chi2, 185.0);
    // Accepts 400 give or take 120.
    EXPECT_NEAR(counts[u"fortaleza"], 2.0 * kPerEntry, 2.0 * kPerEntry * 0.3);
}

} // namespace
} // namespace forca
