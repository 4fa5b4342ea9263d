// SPDX-License-Identifier: MIT
#include "Text.h"
#include "Recorder.h"

#include <gtest/gtest.h>

using forca::testing::utf8;

namespace forca {
namespace {

// Checks how text is reduced to plain capitals, by running tables of inputs through the text
// functions and comparing both sides as UTF-8. Accent removal and upper-casing are tested alone
// and then combined, because the combined result depends on their order. Space removal has a table
// of its own.
struct NormalizeCase {
    std::u16string word, withoutAccents, upper, normalized;
};

TEST(Normalize, RemovesAccentsThenUpperCases) {
    const NormalizeCase cases[] = {
        {u"pão", u"pao", u"PãO", u"PAO"},
        {u"Jacó", u"Jaco", u"JACó", u"JACO"},
        {u"multidão", u"multidao", u"MULTIDãO", u"MULTIDAO"},
        {u"è", u"è", u"è", u"è"},
        {u"", u"", u"", u""},
        {u"ñÑ ì-9_", u"ñÑ ì-9_", u"ñÑ ì-9_", u"ñÑ ì-9_"},
        {u"àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ", u"aaeouaoaeioucuAAEOUAOAEIOUCU",
         u"àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ", u"AAEOUAOAEIOUCUAAEOUAOAEIOUCU"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf8(c.word));
        EXPECT_EQ(utf8(RemoveAcento(c.word)), utf8(c.withoutAccents));
        // Only ASCII letters are raised here, so "pão" gives "PãO" with its accented letter
        // untouched.
        EXPECT_EQ(utf8(UpperCaseAscii(c.word)), utf8(c.upper));
        EXPECT_EQ(utf8(Normalize(c.word)), utf8(c.normalized));
    }
}

TEST(Normalize, AccentRemovalMustComeFirst) {
    // Upper-casing first would leave the "a" of "ã" in lower case, which no guess matches.
    EXPECT_EQ(utf8(RemoveAcento(UpperCaseAscii(u"pão"))), "PaO");
    EXPECT_EQ(utf8(Normalize(u"pão")), "PAO");
}

// Tabs and no-break spaces stay: the last row loses just its two plain spaces.
TEST(RetiraEspaco, DropsOnlyPlainSpaces) {
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u" J _ S _ S     5", u"J_S_S5"},
        {u"", u""},
        {u"     ", u""},
        {u"a\tb\u00A0c 1 2", u"a\tb\u00A0c12"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(utf8(RetiraEspaco(in)), utf8(out)) << utf8(in);
    }
}

} // namespace
} // namespace forca
