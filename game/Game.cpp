// SPDX-License-Identifier: MIT
#include "Game.h"

#include "Text.h"

#include <array>

namespace forca {

namespace {
// The part each miss takes away, for NumErros 1..6.
constexpr std::array<FigurePart, kMaxErros> kStages = {
    FigurePart::perd, FigurePart::pere,  FigurePart::brad,
    FigurePart::brae, FigurePart::corpo, FigurePart::cabeca,
};

// Looks for capitals only, so the caller normalises first: 'a' is not found, 'A' is.
bool isBoardLetter(char16_t c) {
    return kBoardLetters.find(c) != std::u16string_view::npos;
}
} // namespace

bool isPlayable(const std::u16string& word) {
    if (word.empty()) {
        return false;
    }
    // Tested in normalised form, so "pão" passes as PAO, while one blank, hyphen, digit, W or Y
    // refuses the whole word.
    for (const char16_t c : Normalize(word)) {
        if (!isBoardLetter(c)) {
            return false;
        }
    }
    return true;
}

// Character k takes indexes 2k and 2k+1, its underscore at the odd one, where Verifica writes the
// letter. "mar" gives three pairs, the five spaces and a 3.
std::u16string BuildMask(const std::u16string& word) {
    std::u16string mask;
    mask.reserve(2 * word.size() + 8);
    for (std::size_t k = 0; k < word.size(); ++k) {
        mask += u" _";
    }
    mask += u"     ";
    mask += Decimal(static_cast<long long>(word.size()));
    return mask;
}

void Game::Reset() {
    palavraSecreta_.clear();
    mascara_.clear();
    numErros_ = 0;
    over_ = false;
}

// Misses and over_ stay as they are, so after a finished game Reset has to come first or the
// guesses are ignored.
void Game::Start(const std::u16string& word) {
    palavraSecreta_ = word;
    display_.setMask(BuildMask(word));
    // Read back from the display, whose text Verifica then indexes: it must hold at least two
    // characters for each one of the word.
    mascara_ = display_.mask();
}

void Game::play(Cue cue) {
    if (display_.soundOn()) {
        display_.playCue(cue);
    }
}

// With the blanks out, a solved "mar" reads MAR3 and matches; _AR3 differs at once. An empty mask,
// as Reset leaves it, would be a prefix of anything, hence the separate test.
bool Game::maskComplete(const std::u16string& normalized) const {
    const std::u16string revealed = RetiraEspaco(mascara_);
    const std::u16string whole = normalized + Decimal(static_cast<long long>(normalized.size()));
    return !revealed.empty() && whole.starts_with(revealed);
}

void Game::Verifica(const char16_t& Key) {
    if (over_) {
        return;
    }
    const std::u16string PalavraNormalizada = Normalize(palavraSecreta_);

    bool hit = false;
    // No early exit, so a letter that occurs twice is revealed in both places by one guess.
    for (std::size_t k = 0; k < PalavraNormalizada.size(); ++k) {
        if (PalavraNormalizada[k] == Key) {
            // 1-based position 2k of the mask is index 2k-1; here k is 0-based.
            mascara_[2 * k + 1] = PalavraNormalizada[k];
            hit = true;
        }
    }

    // Earlier guesses are not looked up: a wrong key given again counts as another miss, a right
    // one costs nothing.
    if (!hit) {
        ++numErros_;
        display_.showErrorsHeading();
        play(Cue::Wrong);
        display_.setErrorCount(Decimal(numErros_));
        display_.setWrongLetters(display_.wrongLetters() + Key + u", ");
    } else {
        play(Cue::Right);
    }

    // Runs after a hit too, hiding again the part of the unchanged count.
    if (numErros_ >= 1 && numErros_ <= kMaxErros) {
        display_.hideFigurePart(kStages[static_cast<std::size_t>(numErros_ - 1)]);
    }

    if (numErros_ == kMaxErros) {
        display_.hideMask();
        display_.showAnswer();
        display_.setOutcome(std::u16string(kLossText));
        play(Cue::Booing);
        display_.setAnswer(PalavraNormalizada);
        display_.disableLabels();
        over_ = true;
    }

    display_.setMask(mascara_);

    // Checked after the loss branch, whose over_ keeps a lost game from also being won.
    if (!over_ && maskComplete(PalavraNormalizada)) {
        display_.setOutcome(std::u16string(kWinText));
        play(Cue::Applause);
        display_.disableLetters();
        over_ = true;
    }
}

} // namespace forca
