// SPDX-License-Identifier: MIT
// The rules' display, bound to the window's controls and sound players.
#include "Label.h"
#include "Unit1Tables.h"

#include <QCheckBox>

namespace forca {

namespace {
QString q(const std::u16string& s) {
    return QString::fromStdU16String(s);
}
} // namespace

// The text goes in first, since fitMask() measures what Label3 holds and tightens the letter
// spacing when it is wider than the room left in the window.
void TForm1::setMask(const std::u16string& text) {
    Label3->setText(q(text));
    fitMask();
}
// Read back from the label, which holds the mask itself; fitMask() changes its font, not its text.
std::u16string TForm1::mask() const {
    return Label3->text().toStdU16String();
}
void TForm1::hideMask() {
    Label3->hide();
}
void TForm1::setErrorCount(const std::u16string& text) {
    Label6->setText(q(text));
}
std::u16string TForm1::wrongLetters() const {
    return Label5->text().toStdU16String();
}
void TForm1::setWrongLetters(const std::u16string& text) {
    Label5->setText(q(text));
}
void TForm1::showErrorsHeading() {
    Label7->show();
}
void TForm1::setOutcome(const std::u16string& text) {
    Label8->setText(q(text));
}
void TForm1::setAnswer(const std::u16string& text) {
    Label4->setText(q(text));
}
void TForm1::showAnswer() {
    Label4->show();
}
void TForm1::disableLabels() {
    // Handed over as a callable that holds this, so the form must still exist whenever it runs.
    afterVerdict([this] { DesativaLabels(); });
}
bool TForm1::soundOn() const {
    return CheckBox1->isChecked();
}
void TForm1::playCue(Cue cue) {
    player(cue).play();
}

// The part is the row number, unchecked here; the static_assert in Unit1Tables.h keeps rows and
// parts in step.
void TForm1::hideFigurePart(FigurePart part) {
    (this->*kFigure[static_cast<std::size_t>(part)].picture)->hide();
}

void TForm1::disableLetters() {
    afterVerdict([this] { grey(letters); });
}

// The cue picks the row: Cue::Wrong is row 1, media_errado. The pointer is dereferenced unchecked,
// so the player must already exist.
SoundPlayer& TForm1::player(Cue cue) {
    return *(this->*kSoundClips[static_cast<std::size_t>(cue)].player);
}

} // namespace forca
