// SPDX-License-Identifier: MIT
// The window's tables: the letter board, the sound clips and the figure's parts. Everything
// that goes through letters, players or parts takes them from here.
#pragma once

#include "Unit1.h"

#include <QRect>

#include <array>

namespace forca {

// Each letter of the board and its place, in four columns and six rows at the right of the
// gallows; the letters are the rules' board, in its order.
struct LetterPlace {
    char16_t letter;
    QRect box;
};
inline constexpr std::array<LetterPlace, 24> kLetterBoard = {{
    {u'A', {568, 146, 17, 21}}, {u'B', {608, 148, 18, 21}}, {u'C', {649, 148, 19, 21}},
    {u'D', {689, 148, 19, 21}}, {u'E', {568, 181, 18, 21}}, {u'F', {608, 183, 17, 21}},
    {u'G', {648, 183, 20, 21}}, {u'H', {689, 183, 19, 21}}, {u'I', {571, 216, 8, 21}},
    {u'J', {609, 220, 14, 21}}, {u'K', {650, 220, 18, 21}}, {u'L', {693, 218, 15, 21}},
    {u'M', {568, 252, 22, 21}}, {u'N', {608, 253, 20, 21}}, {u'O', {649, 253, 21, 21}},
    {u'P', {690, 253, 18, 21}}, {u'Q', {568, 287, 21, 21}}, {u'R', {609, 288, 19, 21}},
    {u'S', {649, 288, 18, 21}}, {u'T', {690, 288, 18, 21}}, {u'U', {568, 323, 19, 21}},
    {u'V', {609, 323, 17, 21}}, {u'X', {649, 323, 19, 21}}, {u'Z', {691, 323, 16, 21}},
}};

// Each cue's player and clip: the reset opens them in this order and FormDestroy closes them in
// it. Indexed by the cue.
struct SoundClip {
    Cue cue;
    std::unique_ptr<SoundPlayer> TForm1::*player;
    const char* file;
};

// The figure's parts and what a listener hears them called. Indexed by the part; a reset shows
// them in this order.
struct FigurePicture {
    FigurePart part;
    QLabel* TForm1::*picture;
    const char16_t* name;
};

// The window's own tables, which may name its controls.
struct FormTables {
    static constexpr std::array<SoundClip, 4> soundClips = {{
        {Cue::Right, &TForm1::media_certo, "certa.wav"},
        {Cue::Wrong, &TForm1::media_errado, "erro.wav"},
        {Cue::Applause, &TForm1::media_aplausos, "aplausos5.wav"},
        {Cue::Booing, &TForm1::media_vaia, "vaia2.wav"},
    }};
    static constexpr std::array<FigurePicture, 6> figure = {{
        {FigurePart::cabeca, &TForm1::cabeca, u"Cabeça"},
        {FigurePart::corpo, &TForm1::corpo, u"Corpo"},
        {FigurePart::brae, &TForm1::brae, u"Braço esquerdo"},
        {FigurePart::brad, &TForm1::brad, u"Braço direito"},
        {FigurePart::pere, &TForm1::pere, u"Perna esquerda"},
        {FigurePart::perd, &TForm1::perd, u"Perna direita"},
    }};
};
inline constexpr const auto& kSoundClips = FormTables::soundClips;
inline constexpr const auto& kFigure = FormTables::figure;

namespace detail {
template <typename Table, typename Key>
constexpr bool indexedBy(const Table& table, Key Table::value_type::*key) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (static_cast<std::size_t>(table[i].*key) != i) {
            return false;
        }
    }
    return true;
}
constexpr bool followsTheRules() {
    for (std::size_t i = 0; i < kLetterBoard.size(); ++i) {
        if (kLetterBoard[i].letter != kBoardLetters[i]) {
            return false;
        }
    }
    return kLetterBoard.size() == kBoardLetters.size();
}
} // namespace detail
static_assert(detail::indexedBy(kSoundClips, &SoundClip::cue));
static_assert(detail::indexedBy(kFigure, &FigurePicture::part));
static_assert(detail::followsTheRules());

} // namespace forca
