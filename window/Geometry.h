// SPDX-License-Identifier: MIT
// Where everything sits in the window, in its designed pixels: the one table of sizes and places
// that the form, the start-up benchmark's same-frame program and the picture tools all read
// (tools/geometry.sh reads the window and picture rows as text: keep one row per line).
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>
#include <string_view>

namespace forca {

inline constexpr QSize kWindowSize{768, 618};
// Where the window opens on a screen as large as the one it was laid out for.
inline constexpr QPoint kDesignedPlace{309, 225};

struct PictureBox {
    std::string_view name; // also the picture's file name in assets/, without ".png"
    QRect box;
};
// Bottom to top, as the window stacks them; the gallows first.
inline constexpr std::array<PictureBox, 7> kPictureBoxes = {{
    {"forca", {8, 70, 543, 385}},
    {"perd", {343, 299, 57, 57}},
    {"pere", {296, 299, 49, 57}},
    {"cabeca", {296, 127, 97, 89}},
    {"corpo", {284, 211, 127, 89}},
    {"brae", {264, 223, 50, 43}},
    {"brad", {373, 215, 47, 59}},
}};

constexpr QRect pictureBox(std::string_view name) {
    for (const PictureBox& picture : kPictureBoxes) {
        if (picture.name == name) {
            return picture.box;
        }
    }
    return {};
}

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

// The labels' top-left corners; each label is as large as its text.
inline constexpr QPoint kWordCaption{16, 16};   // Label1
inline constexpr QPoint kHintCaption{16, 46};   // Label2
inline constexpr QPoint kMask{163, 384};        // Label3
inline constexpr QPoint kErrorCount{453, 8};    // Label6
inline constexpr QPoint kErrorsHeading{413, 8}; // Label7
inline constexpr QPoint kWrongLetters{409, 41}; // Label5
inline constexpr QPoint kAnswer{171, 385};      // Label4
inline constexpr QPoint kOutcome{174, 349};     // Label8
inline constexpr QPoint kSiteLink{647, 600};    // Label9

// The controls with windows of their own.
inline constexpr QRect kWordField{64, 16, 121, 21};     // Edit1
inline constexpr QRect kHintField{64, 42, 337, 21};     // Edit2
inline constexpr QRect kStartButton{649, 8, 75, 25};    // Button1
inline constexpr QRect kNewWordButton{625, 39, 99, 25}; // Button2
inline constexpr QRect kSoundSwitch{200, 19, 49, 17};   // CheckBox1
inline constexpr QRect kBannerStrip{8, 461, 753, 124};  // WebBrowser1

} // namespace forca
