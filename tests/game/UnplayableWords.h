// SPDX-License-Identifier: MIT
// Words the board cannot spell, each with why: the rules refuse them and so does the window.
#pragma once

#include <string_view>

namespace forca::testing {

struct UnplayableWord {
    const char* why;
    std::u16string_view word;
};

inline constexpr UnplayableWord kUnplayableWords[] = {
    {"space", u"arco iris"},
    {"only spaces", u"   "},
    {"digit", u"Davi2"},
    {"hyphen", u"arco-iris"},
    {"underscore", u"_"},
    {"underscore inside", u"a_b"},
    {"W", u"Wesley"},
    {"y", u"yoga"},
    {"è", u"crème"},
    {"ñ", u"niño"},
    {"combining accent", u"Noe\u0301"},
    {"emoji", u"sol\U0001F600"},
    {"right-to-left", u"\u05E9\u05DC\u05D5\u05DD"},
    {"control characters", u"a\tb\u0007"},
};

} // namespace forca::testing
