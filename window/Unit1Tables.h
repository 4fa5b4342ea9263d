// SPDX-License-Identifier: MIT
// The window's tables: the sound clips and the figure's parts (the letter board is in
// Geometry.h). Everything
// that goes through letters, players or parts takes them from here.
#pragma once

#include "Geometry.h"
#include "Unit1.h"

#include <array>

namespace forca {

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
