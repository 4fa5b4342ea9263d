// SPDX-License-Identifier: MIT
// One game of Forca: the secret word, its mask, the misses, and the evaluation of one guess.
#pragma once

#include "Display.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace forca {

inline constexpr std::u16string_view kLossText = u"Você perdeu a cabeça.A palavra correta era:";
inline constexpr std::u16string_view kWinText = u"Você ganhou está livre da forca.";
inline constexpr std::int32_t kMaxErros = 6;

// The letters of the board, in its order: A to Z without W and Y.
inline constexpr std::u16string_view kBoardLetters = u"ABCDEFGHIJKLMNOPQRSTUVXZ";

// A word can be played when every character, normalised, is a letter of the board (A..Z but W, Y).
bool isPlayable(const std::u16string& word);

// The mask of a fresh game: " _" per character, five spaces, then the length.
std::u16string BuildMask(const std::u16string& word);

class Game {
  public:
    explicit Game(Display& display) : display_(display) {}

    void Reset();
    // The word is kept exactly as typed; only comparisons normalise it.
    void Start(const std::u16string& word);
    // Key is one board letter, A..Z; it is never changed.
    void Verifica(const char16_t& Key);

    const std::u16string& PalavraSecreta() const { return palavraSecreta_; }
    const std::u16string& Mascara() const { return mascara_; }
    std::int32_t NumErros() const { return numErros_; }
    bool over() const { return over_; }

  private:
    void play(Cue cue);
    bool maskComplete(const std::u16string& normalized) const;

    Display& display_;
    std::u16string palavraSecreta_;
    std::u16string mascara_;
    std::int32_t numErros_ = 0;
    // Set by a win or the loss: from then on guesses are ignored until the next reset.
    bool over_ = false;
};

} // namespace forca
