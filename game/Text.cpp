// SPDX-License-Identifier: MIT
#include "Text.h"

#include <string_view>

namespace forca {

namespace {
// Read position by position: the 14 lower-case letters first, then their capitals.
constexpr std::u16string_view kAccented = u"àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ";
// Paired with kAccented by index: 'ç' stands at 12 there, and 12 here is 'c'.
constexpr std::u16string_view kPlain = u"aaeouaoaeioucuAAEOUAOAEIOUCU";
static_assert(kAccented.size() == 28 && kPlain.size() == 28);
} // namespace

// One character in, one out, so the length holds and Verifica can use one index for word and mask.
// A letter followed by a separate combining accent keeps that accent.
std::u16string RemoveAcento(const std::u16string& Str) {
    std::u16string result = Str;
    for (char16_t& c : result) {
        if (const auto p = kAccented.find(c); p != std::u16string_view::npos) {
            c = kPlain[p];
        }
    }
    return result;
}

std::u16string UpperCaseAscii(const std::u16string& s) {
    std::u16string result = s;
    for (char16_t& c : result) {
        if (c >= u'a' && c <= u'z') {
            c = static_cast<char16_t>(c - u'a' + u'A');
        }
    }
    return result;
}

std::u16string RetiraEspaco(const std::u16string& s) {
    std::u16string result;
    result.reserve(s.size());
    for (const char16_t c : s) {
        if (c != u' ') {
            result.push_back(c);
        }
    }
    return result;
}

// "Jacó" becomes "Jaco", then "JACO".
std::u16string Normalize(const std::u16string& word) {
    return UpperCaseAscii(RemoveAcento(word));
}

std::u16string Decimal(long long n) {
    const std::string digits = std::to_string(n);
    // Digits and a minus sign are ASCII, so widening each char to char16_t keeps its value.
    return {digits.begin(), digits.end()};
}

} // namespace forca
