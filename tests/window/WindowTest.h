// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace forca::testing {

// Test cases run by QTest::qExec, which finds the private slots through the meta-object and calls
// them in declaration order. A slot whose name ends in _data is no test itself: it fills the table
// for the slot named without that suffix, which then runs once per row, so the two must be renamed
// together.
class WindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void resetLeavesAnIdleWindow();
    void playersOpenAtEveryResetAndCloseInOrder();
    void randomGameFromEmptyFields();
    void typedWordAndHint();
    void aTriedLetterIgnoresASecondClick();
    void winEndsTheGameWithTheLettersGreyed();
    void lossTakesTheFigureApart();
    void newWordAfterALossRestoresTheFigure();
    void refusedStartChangesNothing_data();
    void refusedStartChangesNothing();
    void errorBoxAddsAFullStop_data();
    void errorBoxAddsAFullStop();
    void anEscapedThrowStillGetsTheBox_data();
    void anEscapedThrowStillGetsTheBox();
    void siteLinkOpensOnlyWhileEnabled();
    void theMaskIsTightenedOnlyWhenItWouldNotFit_data();
    void theMaskIsTightenedOnlyWhenItWouldNotFit();
    void typingStopsAtTheLongestWord();
    void layout_data();
    void layout();
    void windowFrameAndTabOrder();
    void pictures_data();
    void pictures();
    void soundSwitchMutesCues();
};

} // namespace forca::testing
