// SPDX-License-Identifier: MIT
#include "WordList.h"

#include <string>

namespace forca {

// Holds the fixed table of words and draws one of them at random. The entries stand as a player
// might type them, in mixed case and some with accents, and a drawn one is handed out unchanged,
// to be normalised by whoever compares it. The table is constant, so the only state a draw touches
// is the caller's generator. The array's size is fixed by kWordCount: one word too many does not
// compile, but one too few leaves an empty entry that can be drawn.
const std::array<std::u16string_view, kWordCount> kPalavras = {
    u"Apostolos",   u"Abraao",        u"Jesus",         u"Maria",
    u"Zaqueu",      u"EspiritoSanto", u"Joao",          u"Hebreus",
    u"Apocalipse",  u"Mateus",        u"Ezequiel",      u"Davi",
    u"Sansao",      u"Noé",           u"Jacó",          u"Filisteus",
    u"Habacuque",   u"Filemon",       u"Pedro",         u"Thiago",
    u"Ezequias",    u"Urias",         u"idolatria",     u"Pascoa",
    u"casamento",   u"alianca",       u"gratidao",      u"ingratidao",
    u"multidão",    u"peixe",         u"mar",           u"pão",
    u"agua",        u"azeite",        u"sodoma",        u"gomorra",
    u"abner",       u"joaquim",       u"lucas",         u"cruz",
    u"morte",       u"vida",          u"alegria",       u"salvacao",
    u"filho",       u"pai",           u"irmao",         u"amizade",
    u"amor",        u"agape",         u"jeoava",        u"salmos",
    u"samuel",      u"exodos",        u"genesis",       u"cura",
    u"milagre",     u"uncao",         u"ressurreicao",  u"santidade",
    u"santo",       u"criacao",       u"arcoiris",      u"sol",
    u"lua",         u"estrelas",      u"leviticos",     u"samaria",
    u"judeia",      u"nacao",         u"deuteronomio",  u"livro",
    u"sagrado",     u"escrituras",    u"condenado",     u"justica",
    u"injustica",   u"neemias",       u"lamentacoes",   u"injurias",
    u"guerra",      u"paz",           u"ageu",          u"joel",
    u"isaias",      u"rei",           u"rainha",        u"jezabel",
    u"daniel",      u"cova",          u"arrebatamento", u"tessalonicenses",
    u"colossenses", u"paulo",         u"cristo",        u"epafras",
    u"ministro",    u"corroborados",  u"fortaleza",     u"primogenito",
    u"idoneos",     u"evangelho",     u"corpo",         u"igreja",
    u"gloria",      u"aleluia",       u"seculos",       u"sabedoria",
    u"homem",       u"mulher",        u"geracoes",      u"riquezas",
    u"dizimo",      u"oferta",        u"agradavel",     u"voto",
    u"regozijo",    u"jordão",        u"deserto",       u"vermelho",
    u"judeus",      u"galileus",      u"jerusalem",     u"sinagoga",
    u"senhor",      u"altissimo",     u"trombetas",     u"horebe",
    u"fortaleza",
};

// The generator is taken by reference because each draw must advance the caller's own; drawing
// from a fresh copy would give the same word again.
std::u16string Palvraaleatoria(std::mt19937& generator) {
    std::uniform_int_distribution<std::size_t> entry(1, kWordCount);
    // Both ends of the range can come up: 1 gives index 0, "Apostolos", and 129 gives index 128,
    // the closing "fortaleza". Without the subtraction the first word would never be drawn and 129
    // would read past the end.
    return std::u16string(kPalavras[entry(generator) - 1]);
}

} // namespace forca
