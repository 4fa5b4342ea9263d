// SPDX-License-Identifier: MIT
#include "WindowPalette.h"

#include <array>

namespace forca {

namespace {
// Colours are 0xRRGGBB, or 0xAARRGGBB where the top byte is not zero; normal serves both the
// active and the inactive group.
struct RoleColours {
    QPalette::ColorRole role;
    QRgb normal;
    QRgb disabled;
};

// The light desktop the game was laid out on, but for the window (white, like the highlight of
// a button) and disabled text (dark enough for 5:1 on white).
constexpr QRgb kDisabledText = 0x666666;
// The size must match the rows: a spare one would be zero-filled, which reads as WindowText in
// black and would undo the disabled grey set above.
constexpr std::array<RoleColours, 20> kRoles = {{
    {QPalette::Window, 0xffffff, 0xffffff},
    {QPalette::WindowText, 0x000000, kDisabledText},
    {QPalette::Base, 0xffffff, 0xefefef},
    {QPalette::AlternateBase, 0xf7f7f7, 0xf7f7f7},
    {QPalette::ToolTipBase, 0xffffdc, 0xffffdc},
    {QPalette::ToolTipText, 0x000000, 0x000000},
    {QPalette::Text, 0x000000, kDisabledText},
    {QPalette::Button, 0xefefef, 0xefefef},
    {QPalette::ButtonText, 0x000000, kDisabledText},
    {QPalette::BrightText, 0xffffff, 0xffffff},
    {QPalette::Light, 0xffffff, 0xffffff},
    {QPalette::Midlight, 0xcacaca, 0xcacaca},
    {QPalette::Dark, 0x9f9f9f, 0xbebebe},
    {QPalette::Mid, 0xb8b8b8, 0xb8b8b8},
    {QPalette::Shadow, 0x767676, 0xb1b1b1},
    {QPalette::Highlight, 0x308cc6, 0x919191},
    {QPalette::HighlightedText, 0xffffff, 0xffffff},
    {QPalette::Link, 0x0000ff, 0x0000ff},
    {QPalette::LinkVisited, 0xff00ff, 0xff00ff},
    {QPalette::PlaceholderText, 0x80000000, 0x80000000},
}};
} // namespace

QPalette windowPalette() {
    QPalette palette;
    for (const RoleColours& r : kRoles) {
        // A zero alpha byte means opaque: 0x666666 becomes 0xff666666, while 0x80000000 keeps its
        // alpha of 128, a half-transparent black. Full transparency therefore cannot be written in
        // the table.
        const auto colour = [](QRgb rgb) {
            return QColor::fromRgba(qAlpha(rgb) ? rgb : rgb | 0xff000000u);
        };
        // Both groups get the same colour, so the window looks the same when it loses the focus.
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, r.role, colour(r.normal));
        }
        palette.setColor(QPalette::Disabled, r.role, colour(r.disabled));
    }
    return palette;
}

} // namespace forca
