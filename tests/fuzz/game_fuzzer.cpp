// SPDX-License-Identifier: MIT
// libFuzzer target over the rules: plays one whole game per input and checks, after every guess,
// what a player can observe (the mask, the count of misses, the wrong letters, the cues, the end).
//
// Input layout:
//   byte 0      bit 0: sound on; bit 1: the sound may change between guesses (see below);
//               bits 2..7 modulo 41: how many UTF-16 code units the word has (0: no game is
//               started).
//   word        one code unit per byte below 0xE0, taken from kPicks (letters, accented letters,
//               "_", blanks, digits...); a byte from 0xE0 up is followed by two bytes giving any
//               code unit, surrogates included, low byte first. The word ends early if the input
//               does.
//   guesses     every remaining byte is one key: byte % 24 picks a board letter; when bit 1 of byte
//   0
//               is set, (byte / 24) % 2 flips the sound for that guess.
//
// The same game is then played again on the same Game object after Reset(): it must go exactly the
// same way, so Reset() leaves nothing of the previous game behind.

#include "Display.h"
#include "Game.h"
#include "Recorder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using forca::Cue;
using forca::FigurePart;
using forca::testing::Event;
using forca::testing::Kind;
using forca::testing::kindName;
using Log = forca::testing::Recorder;

constexpr std::u16string_view kBoard = u"ABCDEFGHIJKLMNOPQRSTUVXZ";
static_assert(kBoard == forca::kBoardLetters);

// Characters worth meeting often: what players type, what the accent table knows, and what it
// does not (ñ, ä, ÿ, ß keep their shape), blanks, the mask's own "_" and the digits of its length.
constexpr std::u16string_view kPicks = u"abcdefghijklmnopqrstuvwxyz"
                                       u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                       u"àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ"
                                       u"__  \t0123456789ñÑäÄÿßèÈ";

// What normalising a word must give, worked out here on its own terms.
char16_t plain(char16_t c) {
    constexpr std::u16string_view from = u"àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ";
    constexpr std::u16string_view to = u"aaeouaoaeioucuAAEOUAOAEIOUCU";
    if (const auto p = from.find(c); p != std::u16string_view::npos) {
        c = to[p];
    }
    if (c >= u'a' && c <= u'z') {
        c = static_cast<char16_t>(c - (u'a' - u'A'));
    }
    return c;
}

std::u16string decimal(std::size_t n) {
    const std::string s = std::to_string(n);
    return {s.begin(), s.end()};
}

// The figure loses these parts in this order, one per miss.
constexpr FigurePart kStage[6] = {FigurePart::perd, FigurePart::pere,  FigurePart::brad,
                                  FigurePart::brae, FigurePart::corpo, FigurePart::cabeca};

struct Input {
    bool sound = true;
    bool soundPerGuess = false;
    std::u16string word;
    std::vector<std::uint8_t> guesses;
};

Input decode(const std::uint8_t* data, std::size_t size) {
    Input in;
    std::size_t i = 0;
    if (size == 0) {
        return in;
    }
    const std::uint8_t head = data[i++];
    in.sound = (head & 1) != 0;
    in.soundPerGuess = (head & 2) != 0;
    const std::size_t length = static_cast<std::size_t>(head >> 2) % 41;
    while (in.word.size() < length && i < size) {
        const std::uint8_t b = data[i++];
        if (b < 0xE0) {
            in.word += kPicks[b % kPicks.size()];
        } else if (i + 2 <= size) {
            in.word += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
            i += 2;
        } else {
            in.word += static_cast<char16_t>(b);
        }
    }
    in.guesses.assign(data + i, data + size);
    return in;
}

// Everything needed to explain a failure, then the abort that makes libFuzzer keep the input.
[[noreturn]] void fail(const char* what, const Input& in, const std::u16string& mask,
                       std::size_t guess, std::span<const Event> events) {
    std::fprintf(stderr, "\n*** game_fuzzer: %s\n", what);
    std::fprintf(stderr, "sound %d, sound per guess %d, word of %zu units:", in.sound,
                 in.soundPerGuess, in.word.size());
    for (const char16_t c : in.word) {
        std::fprintf(stderr, " %04X", static_cast<unsigned>(c));
    }
    std::fprintf(stderr, "\nguesses:");
    for (std::size_t g = 0; g < in.guesses.size(); ++g) {
        std::fprintf(stderr, "%s%c", g == guess ? " [" : " ",
                     static_cast<char>(kBoard[in.guesses[g] % kBoard.size()]));
        if (g == guess) {
            std::fprintf(stderr, "]");
        }
    }
    std::fprintf(stderr, "\nmask:");
    for (const char16_t c : mask) {
        std::fprintf(stderr, " %04X", static_cast<unsigned>(c));
    }
    std::fprintf(stderr, "\ncalls of this step:\n");
    for (const Event& e : events) {
        std::fprintf(stderr, "  %s %d [", kindName(e.kind), e.detail);
        for (const char16_t c : e.text) {
            std::fprintf(stderr, " %04X", static_cast<unsigned>(c));
        }
        std::fprintf(stderr, " ]\n");
    }
    std::abort();
}

// True when `want` occurs in `events` as one unbroken run.
bool hasRun(std::span<const Event> events, const std::vector<Event>& want) {
    if (want.size() > events.size()) {
        return false;
    }
    for (std::size_t s = 0; s + want.size() <= events.size(); ++s) {
        bool all = true;
        for (std::size_t k = 0; k < want.size() && all; ++k) {
            all = events[s + k] == want[k];
        }
        if (all) {
            return true;
        }
    }
    return false;
}

std::size_t count(std::span<const Event> events, Kind kind) {
    std::size_t n = 0;
    for (const Event& e : events) {
        n += e.kind == kind ? 1 : 0;
    }
    return n;
}

Event cue(Cue c) {
    return {Kind::Play, {}, static_cast<int>(c)};
}

// Plays the whole input on `game`, whose display is `log`, checking every step; returns every
// display call made.
std::vector<Event> play(forca::Game& game, Log& log, const Input& in) {
    // What the window clears itself when it starts a new game.
    log.events.clear();
    log.events.reserve(256);
    log.maskText.clear();
    log.wrongText.clear();
    // The calls since the previous step; valid until the next call to the game.
    std::size_t mark = 0;
    const auto step = [&] {
        const std::span<const Event> out(log.events.data() + mark, log.events.size() - mark);
        mark = log.events.size();
        return out;
    };
    const auto check = [&](bool ok, const char* what, std::size_t guess,
                           std::span<const Event> events) {
        if (!ok) {
            fail(what, in, game.Mascara(), guess, events);
        }
    };
    const std::size_t none = static_cast<std::size_t>(-1);

    game.Reset();
    {
        const auto events = step();
        check(events.empty(), "Reset() talked to the display", none, events);
        check(game.Mascara().empty() && game.PalavraSecreta().empty() && game.NumErros() == 0 &&
                  !game.over(),
              "Reset() left something of the previous game", none, events);
    }

    const std::u16string& word = in.word;
    const std::size_t n = word.size();
    std::u16string norm;
    for (const char16_t c : word) {
        norm += plain(c);
    }

    if (n > 0) {
        game.Start(word);
        const auto events = step();
        std::u16string fresh;
        for (std::size_t k = 0; k < n; ++k) {
            fresh += u" _";
        }
        fresh += u"     " + decimal(n);
        check(events.size() == 1 && events[0] == Event{Kind::SetMask, fresh},
              "Start() must show exactly the fresh mask", none, events);
        check(game.Mascara() == fresh, "Start() kept another mask", none, events);
        check(game.PalavraSecreta() == word, "Start() changed the word", none, events);
        check(game.NumErros() == 0 && !game.over(), "Start() began with misses or over", none,
              events);
    }

    const Event lossText{Kind::SetOutcome, std::u16string(forca::kLossText)};
    const Event winText{Kind::SetOutcome, std::u16string(forca::kWinText)};
    std::u16string m0, w0, shown0;
    for (std::size_t g = 0; g < in.guesses.size(); ++g) {
        const std::uint8_t b = in.guesses[g];
        const char16_t key = kBoard[b % kBoard.size()];
        log.sound = in.soundPerGuess ? (in.sound != (((b / kBoard.size()) & 1) != 0)) : in.sound;

        m0 = game.Mascara();
        const std::int32_t e0 = game.NumErros();
        w0 = log.wrongText;
        shown0 = log.maskText;
        const bool over0 = game.over();

        game.Verifica(key);
        const auto ev = step();
        const std::u16string& m1 = game.Mascara();
        const std::int32_t e1 = game.NumErros();

        if (over0) {
            check(ev.empty(), "a guess after the end talked to the display", g, ev);
            check(m1 == m0 && e1 == e0 && game.over() && log.wrongText == w0 &&
                      log.maskText == shown0,
                  "a guess after the end changed the game", g, ev);
            continue;
        }

        // The mask: same length, only the letter slots change, and only to the guessed letter
        // where the word has it; every slot holds "_" or the word's letter.
        const bool hit = norm.find(key) != std::u16string::npos;
        check(m1.size() == m0.size(), "the mask changed its length", g, ev);
        for (std::size_t i = 0; i < m1.size(); ++i) {
            const bool slot = i % 2 == 1 && i < 2 * n;
            if (!slot) {
                check(m1[i] == m0[i], "the mask changed outside a letter slot", g, ev);
                continue;
            }
            const char16_t letter = norm[i / 2];
            if (letter == key) {
                check(m1[i] == key, "a slot of the guessed letter stayed hidden", g, ev);
            } else {
                check(m1[i] == m0[i], "a slot of another letter changed", g, ev);
            }
            check(m1[i] == u'_' || m1[i] == letter, "a slot shows what the word does not have", g,
                  ev);
        }

        // The misses.
        check(e1 == e0 + (hit ? 0 : 1), "the count of misses moved wrongly", g, ev);
        check(e1 >= 0 && e1 <= 6, "the count of misses left 0..6", g, ev);
        if (hit) {
            check(log.wrongText == w0, "a hit changed the wrong letters", g, ev);
            check(count(ev, Kind::SetWrongLetters) == 0 && count(ev, Kind::SetErrorCount) == 0 &&
                      count(ev, Kind::ShowErrorsHeading) == 0,
                  "a hit was shown as a miss", g, ev);
        } else {
            const std::u16string w1 = w0 + key + u", ";
            check(log.wrongText == w1, "a miss did not add the key and \", \"", g, ev);
            check(
                count(ev, Kind::SetWrongLetters) == 1 && count(ev, Kind::ShowErrorsHeading) == 1 &&
                    std::find(ev.begin(), ev.end(),
                              Event{Kind::SetErrorCount, decimal(static_cast<std::size_t>(e1))}) !=
                        ev.end(),
                "a miss was not shown once with its new count", g, ev);
        }
        for (const Event& e : ev) {
            if (e.kind == Kind::HideFigurePart) {
                check(e1 >= 1 && e.detail == static_cast<int>(kStage[e1 - 1]),
                      "a figure part other than the one of the count was hidden", g, ev);
            }
        }
        if (!hit) {
            check(count(ev, Kind::HideFigurePart) >= 1, "a miss hid no part of the figure", g, ev);
        }

        // The end of the game, worked out independently.
        const bool lost = !hit && e1 == 6;
        bool complete = n > 0;
        for (std::size_t k = 0; k < n && complete; ++k) {
            complete = m1[2 * k + 1] == norm[k];
        }
        const bool won = !lost && complete;
        check(game.over() == (lost || won), "over() disagrees with the board", g, ev);
        check(log.maskText == m1, "the display does not show the mask", g, ev);

        if (lost) {
            std::vector<Event> steps = {{Kind::HideMask, {}}, {Kind::ShowAnswer, {}}, lossText};
            if (log.sound) {
                steps.push_back(cue(Cue::Booing));
            }
            steps.push_back({Kind::SetAnswer, norm});
            steps.push_back({Kind::DisableLabels, {}});
            check(hasRun(ev, steps), "the sixth miss did not run the loss steps in order", g, ev);
            check(count(ev, Kind::HideMask) == 1 && count(ev, Kind::ShowAnswer) == 1 &&
                      count(ev, Kind::SetAnswer) == 1 && count(ev, Kind::DisableLabels) == 1,
                  "a loss step ran twice", g, ev);
        } else {
            check(count(ev, Kind::HideMask) == 0 && count(ev, Kind::ShowAnswer) == 0 &&
                      count(ev, Kind::SetAnswer) == 0 && count(ev, Kind::DisableLabels) == 0 &&
                      std::find(ev.begin(), ev.end(), lossText) == ev.end(),
                  "a loss step ran before the sixth miss", g, ev);
        }
        if (won) {
            std::vector<Event> steps = {winText};
            if (log.sound) {
                steps.push_back(cue(Cue::Applause));
            }
            steps.push_back({Kind::DisableLetters, {}});
            check(hasRun(ev, steps), "a complete word did not run the win steps in order", g, ev);
            check(count(ev, Kind::DisableLetters) == 1, "the letters were disabled twice", g, ev);
        } else {
            check(count(ev, Kind::DisableLetters) == 0 &&
                      std::find(ev.begin(), ev.end(), winText) == ev.end(),
                  "a win step ran without a complete word", g, ev);
        }
        check(count(ev, Kind::SetOutcome) == (lost || won ? 1u : 0u),
              "the outcome was set without an end, or twice", g, ev);

        // The cues, in the order heard.
        Cue want[3];
        std::size_t wanted = 0;
        if (log.sound) {
            want[wanted++] = hit ? Cue::Right : Cue::Wrong;
            if (lost) {
                want[wanted++] = Cue::Booing;
            }
            if (won) {
                want[wanted++] = Cue::Applause;
            }
        }
        std::size_t heard = 0;
        for (const Event& e : ev) {
            if (e.kind == Kind::Play) {
                check(heard < wanted && e.detail == static_cast<int>(want[heard]),
                      log.sound ? "a cue that does not belong to this guess"
                                : "a cue with sound off",
                      g, ev);
                ++heard;
            }
        }
        check(heard == wanted, "a cue is missing", g, ev);
    }
    return std::move(log.events);
}

// Trying all 24 letters, each once, in the order the guesses first name them and then in board
// order, always ends a game on a word the board can spell: won as soon as its last letter is
// tried, unless the sixth miss comes first. A word it cannot spell is never won.
void tryEveryLetter(const Input& in) {
    const std::u16string& word = in.word;
    std::u16string needed; // the word's letters not tried yet
    bool spellable = true; // every character is a board letter
    for (const char16_t c : word) {
        const char16_t p = plain(c);
        if (kBoard.find(p) == std::u16string_view::npos) {
            spellable = false;
        } else if (needed.find(p) == std::u16string::npos) {
            needed += p;
        }
    }
    spellable = spellable && !word.empty();
    // "_" matches the mask's own placeholder, so it counts as revealed from the start.
    const bool completable = !word.empty() && std::all_of(word.begin(), word.end(), [](char16_t c) {
        return plain(c) == u'_' || kBoard.find(plain(c)) != std::u16string_view::npos;
    });

    std::u16string order;
    for (const std::uint8_t b : in.guesses) {
        if (const char16_t key = kBoard[b % kBoard.size()];
            order.find(key) == std::u16string::npos) {
            order += key;
        }
    }
    for (const char16_t key : kBoard) {
        if (order.find(key) == std::u16string::npos) {
            order += key;
        }
    }

    Log log;
    log.sound = in.sound;
    forca::Game game(log);
    game.Reset();
    if (!word.empty()) {
        game.Start(word);
    }
    const auto check = [&](bool ok, const char* what) {
        if (!ok) {
            fail(what, in, game.Mascara(), static_cast<std::size_t>(-1), log.events);
        }
    };
    check(forca::isPlayable(word) == spellable, "isPlayable() disagrees with the board");

    int misses = 0;
    bool won = false, lost = false;
    for (const char16_t key : order) {
        game.Verifica(key);
        if (won || lost) {
            continue;
        }
        if (const auto p = needed.find(key); p != std::u16string::npos) {
            needed.erase(p, 1);
        } else {
            ++misses;
        }
        lost = misses == forca::kMaxErros;
        won = !lost && completable && needed.empty();
        check(game.over() == (won || lost), "trying every letter: the game ended at another step");
    }
    check(won || lost || !completable, "trying every letter left a spellable word open");
    const auto outcome = std::find_if(log.events.rbegin(), log.events.rend(),
                                      [](const Event& e) { return e.kind == Kind::SetOutcome; });
    const std::u16string_view last =
        outcome == log.events.rend() ? std::u16string_view() : outcome->text;
    const std::u16string_view expected = won    ? forca::kWinText
                                         : lost ? forca::kLossText
                                                : std::u16string_view();
    check(last == expected, "trying every letter: the outcome shown is not the game's end");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Input in = decode(data, size);
    Log log;
    forca::Game game(log);
    const std::vector<Event> first = play(game, log, in);
    const std::vector<Event> again = play(game, log, in);
    if (again != first) {
        fail("the same game after Reset() went differently", in, game.Mascara(),
             static_cast<std::size_t>(-1), again);
    }
    tryEveryLetter(in);
    return 0;
}
