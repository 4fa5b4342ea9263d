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

class Recorder : public Display {
  public:
    std::vector<std::string> calls;
    std::u16string maskText, wrongText;
    bool sound = true;

    void setMask(const std::u16string& t) override {
        maskText = t;
        log("setMask " + utf8(t));
    }
    std::u16string mask() const override { return maskText; }
    void hideMask() override { log("hideMask"); }
    void setErrorCount(const std::u16string& t) override { log("setErrorCount " + utf8(t)); }
    std::u16string wrongLetters() const override { return wrongText; }
    void setWrongLetters(const std::u16string& t) override {
        wrongText = t;
        log("setWrongLetters " + utf8(t));
    }
    void showErrorsHeading() override { log("showErrorsHeading"); }
    void hideFigurePart(FigurePart p) override { log(std::string("hide ") + name(p)); }
    void setOutcome(const std::u16string& t) override { log("setOutcome " + utf8(t)); }
    void setAnswer(const std::u16string& t) override { log("setAnswer " + utf8(t)); }
    void showAnswer() override { log("showAnswer"); }
    void disableLabels() override { log("disableLabels"); }
    void disableLetters() override { log("disableLetters"); }
    bool soundOn() const override { return sound; }
    void playCue(Cue c) override { log(std::string("play ") + name(c)); }

    std::vector<std::string> take() {
        auto out = std::move(calls);
        calls.clear();
        return out;
    }

  private:
    void log(std::string s) { calls.push_back(std::move(s)); }
};

} // namespace forca::testing
