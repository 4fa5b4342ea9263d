// SPDX-License-Identifier: MIT
// Everything the rules need of the screen and the speakers; the window implements it.
#pragma once

#include <string>

namespace forca {

// The figure's six parts, named as the window names them, in the order a reset shows them.
enum class FigurePart { cabeca, corpo, brae, brad, pere, perd };

// In the order a reset opens their players.
enum class Cue { Right, Wrong, Applause, Booing };

class Display {
  public:
    virtual ~Display() = default;

    virtual void setMask(const std::u16string& text) = 0;
    virtual std::u16string mask() const = 0;
    virtual void hideMask() = 0;

    virtual void setErrorCount(const std::u16string& text) = 0;

    virtual std::u16string wrongLetters() const = 0;
    virtual void setWrongLetters(const std::u16string& text) = 0;

    virtual void showErrorsHeading() = 0;
    virtual void hideFigurePart(FigurePart part) = 0;
    virtual void setOutcome(const std::u16string& text) = 0;

    virtual void setAnswer(const std::u16string& text) = 0;
    virtual void showAnswer() = 0;

    // Every label of the window, the letters included.
    virtual void disableLabels() = 0;
    // Only the letter board: a won game keeps its messages readable.
    virtual void disableLetters() = 0;

    // Read afresh at every cue, so unticking "Som" mutes the next one.
    virtual bool soundOn() const = 0;
    virtual void playCue(Cue cue) = 0;
};

} // namespace forca
