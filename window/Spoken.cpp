// SPDX-License-Identifier: MIT
#include "Spoken.h"

#include <QStringList>

namespace forca {

QString spokenMask(const QString& mask) {
    QStringList words = mask.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) {
        return {};
    }
    // The last word is the length; every other one a letter or a blank. "_" would be read as a
    // symbol's name, or not at all.
    const QString length = words.takeLast();
    for (QString& word : words) {
        if (word == QLatin1String("_")) {
            word = QStringLiteral("traço");
        }
    }
    return QStringLiteral("%1 letras, %2").arg(length, words.join(QStringLiteral(", ")));
}

QString spokenTurn(const Turn& turn) {
    QStringList parts;
    if (turn.missed) {
        parts << QStringLiteral("%1 não tem na palavra").arg(turn.letter)
              << (turn.errors == 1 ? QStringLiteral("1 erro")
                                   : QStringLiteral("%1 erros").arg(turn.errors));
    } else {
        parts << QStringLiteral("%1 tem na palavra").arg(turn.letter);
    }
    if (turn.outcome.isEmpty()) {
        parts << spokenMask(turn.mask);
    } else {
        // The loss's message runs into its answer's lead-in without a space; read, it needs one.
        // Its colon would be read out as a word.
        QString outcome = turn.outcome.trimmed();
        outcome.replace(QStringLiteral(".A"), QStringLiteral(". A"));
        if (outcome.endsWith(QLatin1Char(':'))) {
            outcome.chop(1);
        } else {
            outcome += QStringLiteral(" A palavra era");
        }
        parts << outcome + QLatin1Char(' ') + turn.answer;
    }
    return parts.join(QStringLiteral(". ")) + QLatin1Char('.');
}

QString spokenStart(const QString& hint, const QString& mask) {
    return QStringLiteral("Jogo iniciado. Dica, %1. %2.").arg(hint.trimmed(), spokenMask(mask));
}

} // namespace forca
