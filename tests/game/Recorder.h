// SPDX-License-Identifier: MIT
// A display that records every call in order, so a test can compare the whole conversation.
#pragma once

#include "Display.h"

#include <string>
#include <vector>

namespace forca::testing {

inline std::string utf8(const std::u16string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size()) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Indexed by the enums, in their order.
inline const char* name(FigurePart p) {
    constexpr const char* names[] = {"cabeca", "corpo", "brae", "brad", "pere", "perd"};
    return names[static_cast<int>(p)];
}

inline const char* name(Cue c) {
    constexpr const char* names[] = {"right", "wrong", "applause", "booing"};
    return names[static_cast<int>(c)];
}

// One call the rules made of the display: what it was, its text to the code unit, and the cue or
// the figure part it named.
enum class Kind {
    SetMask,
    HideMask,
    SetErrorCount,
    SetWrongLetters,
    ShowErrorsHeading,
    HideFigurePart,
    SetOutcome,
    SetAnswer,
    ShowAnswer,
    DisableLabels,
    DisableLetters,
    Play,
};

inline const char* kindName(Kind k) {
    constexpr const char* names[] = {
        "setMask",    "hideMask",  "setErrorCount", "setWrongLetters", "showErrorsHeading", "hide",
        "setOutcome", "setAnswer", "showAnswer",    "disableLabels",   "disableLetters",    "play"};
    return names[static_cast<int>(k)];
}

struct Event {
    Kind kind;
    std::u16string text;
    int detail = 0;

    bool operator==(const Event&) const = default;
};

// The display of the rules' tests and their fuzzer: keeps every call exactly, in order, and holds
// the texts the rules read back.
class Recorder : public Display {
  public:
    std::vector<Event> events;
    std::u16string maskText, wrongText;
    bool sound = true;

    void setMask(const std::u16string& t) override {
        maskText = t;
        add(Kind::SetMask, t);
    }
    std::u16string mask() const override { return maskText; }
    void hideMask() override { add(Kind::HideMask); }
    void setErrorCount(const std::u16string& t) override { add(Kind::SetErrorCount, t); }
    std::u16string wrongLetters() const override { return wrongText; }
    void setWrongLetters(const std::u16string& t) override {
        wrongText = t;
        add(Kind::SetWrongLetters, t);
    }
    void showErrorsHeading() override { add(Kind::ShowErrorsHeading); }
    void hideFigurePart(FigurePart p) override {
        add(Kind::HideFigurePart, {}, static_cast<int>(p));
    }
    void setOutcome(const std::u16string& t) override { add(Kind::SetOutcome, t); }
    void setAnswer(const std::u16string& t) override { add(Kind::SetAnswer, t); }
    void showAnswer() override { add(Kind::ShowAnswer); }
    void disableLabels() override { add(Kind::DisableLabels); }
    void disableLetters() override { add(Kind::DisableLetters); }
    bool soundOn() const override { return sound; }
    void playCue(Cue c) override { add(Kind::Play, {}, static_cast<int>(c)); }

    // The calls so far as readable lines ("setMask  _ E _", "hide perd", "play right"), forgotten.
    std::vector<std::string> take() {
        std::vector<std::string> lines;
        for (const Event& e : events) {
            std::string line = kindName(e.kind);
            if (e.kind == Kind::HideFigurePart) {
                line += std::string(" ") + name(static_cast<FigurePart>(e.detail));
            } else if (e.kind == Kind::Play) {
                line += std::string(" ") + name(static_cast<Cue>(e.detail));
            } else if (e.kind == Kind::SetMask || e.kind == Kind::SetErrorCount ||
                       e.kind == Kind::SetWrongLetters || e.kind == Kind::SetOutcome ||
                       e.kind == Kind::SetAnswer) {
                line += " " + utf8(e.text);
            }
            lines.push_back(std::move(line));
        }
        events.clear();
        return lines;
    }

  private:
    void add(Kind k, std::u16string t = {}, int detail = 0) {
        events.push_back({k, std::move(t), detail});
    }
};

} // namespace forca::testing
