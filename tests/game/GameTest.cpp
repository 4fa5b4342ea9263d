// SPDX-License-Identifier: MIT
#include "Game.h"
#include "Recorder.h"
#include "UnplayableWords.h"

#include <gtest/gtest.h>

#include <algorithm>

using forca::testing::Recorder;
using forca::testing::utf8;
using Calls = std::vector<std::string>;

namespace forca {
namespace {

// Runs the rules against a recording display and checks two things: the state the game reports and
// the exact, ordered list of calls it makes. A test starts a word, feeds it keys one at a time,
// then compares what take() returns with the expected lines. take() also empties the log, so each
// expectation covers only the calls made since the previous take(). The display must be declared
// before the game, because the game is constructed from it.
class GameTest : public ::testing::Test {
  protected:
    Recorder display;
    Game game{display};

    // Drops the calls made while starting, so a test sees only those its guesses cause. take()
    // clears the events but not the recorder's stored texts, so wrong letters from an earlier word
    // would carry over to a second start() in the same test.
    void start(const std::u16string& word) {
        game.Reset();
        game.Start(word);
        display.take();
    }
    void guess(std::u16string_view letters) {
        for (const char16_t key : letters) {
            game.Verifica(key);
        }
    }
    std::string mask() const { return utf8(game.Mascara()); }
};

TEST_F(GameTest, MaskStartsHiddenAndRevealsNormalisedLetters) {
    start(u"Jesus");
    // Each letter takes a space and a slot, then come five spaces and the length, so letter k
    // (from 0) sits at index 2k + 1.
    EXPECT_EQ(mask(), " _ _ _ _ _     5");
    EXPECT_EQ(utf8(display.maskText), " _ _ _ _ _     5");
    guess(u"SJ");
    EXPECT_EQ(mask(), " J _ S _ S     5");
    EXPECT_EQ(utf8(display.maskText), " J _ S _ S     5");
    EXPECT_EQ(utf8(game.PalavraSecreta()), "Jesus");
}

TEST_F(GameTest, OneGuessRevealsEveryOccurrenceAsOneHit) {
    start(u"Jesus");
    game.Verifica(u'S');
    EXPECT_EQ(display.take(), (Calls{"play right", "setMask  _ _ S _ S     5"}));
    EXPECT_EQ(game.NumErros(), 0);
}

TEST_F(GameTest, AHitAfterAMissHidesTheSamePartAgain) {
    start(u"Jesus");
    game.Verifica(u'A');
    display.take();
    game.Verifica(u'E');
    // The count is still 1 after the hit, so the part hidden is again the first one, not the next.
    EXPECT_EQ(display.take(), (Calls{"play right", "hide perd", "setMask  _ E _ _ _     5"}));
}

TEST_F(GameTest, AccentsAndCaseMatchThePlainCapital) {
    start(u"Noé");
    game.Verifica(u'E');
    EXPECT_EQ(mask(), " _ _ E     3");
    start(u"jEsUs");
    guess(u"JESU");
    EXPECT_EQ(mask(), " J E S U S     5");
    EXPECT_EQ(game.NumErros(), 0);
}

TEST_F(GameTest, AMissCountsShowsAndListsTheLetter) {
    start(u"Jesus");
    game.Verifica(u'A');
    EXPECT_EQ(display.take(),
              (Calls{"showErrorsHeading", "play wrong", "setErrorCount 1", "setWrongLetters A, ",
                     "hide perd", "setMask  _ _ _ _ _     5"}));
    game.Verifica(u'B');
    EXPECT_EQ(utf8(display.wrongText), "A, B, ");
}

TEST_F(GameTest, SixMissesTakeTheFigureApartAndLose) {
    start(u"Noé");
    guess(u"ABCDF");
    const auto firstFive = display.take();
    Calls hidden;
    // The trailing space in "hide " keeps the figure parts and leaves out "hideMask".
    std::copy_if(firstFive.begin(), firstFive.end(), std::back_inserter(hidden),
                 [](const std::string& c) { return c.starts_with("hide "); });
    EXPECT_EQ(hidden, (Calls{"hide perd", "hide pere", "hide brad", "hide brae", "hide corpo"}));

    game.Verifica(u'G');
    // The five earlier letters are still listed because take() leaves the display's text alone.
    // The answer appears normalised, "Noé" as NOE, and the mask is set once more after the loss
    // steps.
    EXPECT_EQ(display.take(),
              (Calls{"showErrorsHeading", "play wrong", "setErrorCount 6",
                     "setWrongLetters A, B, C, D, F, G, ", "hide cabeca", "hideMask", "showAnswer",
                     "setOutcome Você perdeu a cabeça.A palavra correta era:", "play booing",
                     "setAnswer NOE", "disableLabels", "setMask  _ _ _     3"}));
    EXPECT_EQ(game.NumErros(), 6);

    game.Verifica(u'H');
    EXPECT_TRUE(display.take().empty()) << "a lost game evaluates no more guesses";
    EXPECT_EQ(game.NumErros(), 6);
}

TEST_F(GameTest, AGuessWithNoGameStartedIsAMiss) {
    game.Reset();
    guess(u"AEIOU");
    EXPECT_EQ(game.NumErros(), 5);
    display.take();
    game.Verifica(u'Z');
    const auto calls = display.take();
    // The answer is empty, so its line ends right after the space. With no word there is nothing
    // to complete, so the sixth miss must lose without the win text.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "setAnswer "), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(),
                        std::string("setOutcome ") + utf8(std::u16string(kWinText))),
              calls.end());
}

TEST_F(GameTest, TheWinEndsTheGame) {
    start(u"Jesus");
    guess(u"JES");
    display.take();
    game.Verifica(u'U');
    EXPECT_EQ(display.take(), (Calls{"play right", "setMask  J E S U S     5",
                                     "setOutcome Você ganhou está livre da forca.", "play applause",
                                     "disableLetters"}));
    // A won game cannot be taken apart afterwards.
    guess(u"ABCDFG");
    // Those six letters are all absent from the word, enough to lose a game that was still
    // counting.
    EXPECT_TRUE(display.take().empty());
    EXPECT_EQ(game.NumErros(), 0);
}

TEST_F(GameTest, ALongWordIsWonExactlyWhenEveryPositionIsRevealed) {
    start(u"tessalonicenses");
    EXPECT_EQ(mask(), " _ _ _ _ _ _ _ _ _ _ _ _ _ _ _     15");
    // These eight letters open 14 of the 15 positions, leaving only the C.
    guess(u"TESALONI");
    EXPECT_FALSE(game.over());
    game.Verifica(u'C');
    EXPECT_TRUE(game.over());
    EXPECT_EQ(mask(), " T E S S A L O N I C E N S E S     15");
    EXPECT_EQ(display.events.back().kind, forca::testing::Kind::DisableLetters);
}

TEST_F(GameTest, SoundOffPlaysNothingAndChangesNothingElse) {
    auto play = [this](bool sound) {
        // Assigning in place keeps the object the game already talks to and clears its stored
        // texts, so both runs start alike. The sound is set afterwards because a new Recorder has
        // it on.
        display = Recorder{};
        display.sound = sound;
        start(u"Jesus");
        // Four misses (A, B, C, D) and four hits ending in a win, so the right, wrong and applause
        // cues all occur.
        guess(u"JABCESDU");
        return display.take();
    };
    const auto withSound = play(true);
    auto expectedSilent = withSound;
    std::erase_if(expectedSilent, [](const std::string& c) { return c.starts_with("play "); });
    EXPECT_EQ(play(false), expectedSilent);
    // Without this, a game that never played a cue would pass the comparison above.
    EXPECT_NE(withSound.size(), expectedSilent.size());
}

TEST_F(GameTest, ResetForgetsTheGame) {
    start(u"Jesus");
    // Two misses and a hit, so the count and the mask both have something to lose.
    guess(u"ABJ");
    game.Reset();
    EXPECT_TRUE(game.PalavraSecreta().empty());
    EXPECT_TRUE(game.Mascara().empty());
    EXPECT_EQ(game.NumErros(), 0);
    EXPECT_FALSE(game.over());
}

TEST(IsPlayable, AcceptsOnlyWordsEveryGuessCanReveal) {
    for (const std::u16string word : {u"Jesus", u"pão", u"ÁGUA", u"çÇüÜ", u"Zaqueu"}) {
        EXPECT_TRUE(isPlayable(word)) << utf8(word);
    }
    EXPECT_FALSE(isPlayable(u""));
    for (const auto& [why, word] : forca::testing::kUnplayableWords) {
        EXPECT_FALSE(isPlayable(std::u16string(word))) << why;
    }
}

} // namespace
} // namespace forca
