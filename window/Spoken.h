// SPDX-License-Identifier: MIT
// What a listener is told after a guess: the letter's verdict, the misses, the word so far, and at
// the end the outcome and the answer. Only commas and full stops: a screen reader reads other
// punctuation out as words.
#pragma once

#include <QString>

namespace forca {

struct Turn {
    QChar letter;
    bool missed;
    int errors;      // after the guess
    QString mask;    // as the mask display shows it
    QString outcome; // empty while the game goes on
    QString answer;  // the word as it was typed or drawn
};

QString spokenTurn(const Turn& turn);

// What a listener is told when a game starts: the hint and the blank word.
QString spokenStart(const QString& hint, const QString& mask);

// The mask as words: " _ E _ _ _     5" is "5 letras, traço, E, traço, traço, traço".
QString spokenMask(const QString& mask);

} // namespace forca
