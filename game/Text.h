// SPDX-License-Identifier: MIT
// Text normalisation that lets a plain upper-case guess match a word however it was typed.
#pragma once

#include <string>

namespace forca {

// Maps the accented letters of Portuguese to plain letters; every other character is kept.
std::u16string RemoveAcento(const std::u16string& Str);

// a..z become A..Z and nothing else changes: deliberately not locale-aware.
std::u16string UpperCaseAscii(const std::u16string& s);

// Leaves out every U+0020; other blanks stay.
std::u16string RetiraEspaco(const std::u16string& s);

// Accents removed first, then upper-cased: the other order would leave "ã" as a lower-case "a".
std::u16string Normalize(const std::u16string& word);

std::u16string Decimal(long long n);

} // namespace forca
