#pragma once

#include <QObject>

namespace forca::testing {

class WindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void resetLeavesAnIdleWindow();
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
    void siteLinkOpensOnlyWhileEnabled();
    void everyAcceptedMaskFitsTheWindow();
    void layout_data();
    void layout();
    void windowFrameAndTabOrder();
    void pictures_data();
    void pictures();
    void soundSwitchMutesCues();
};

} // namespace forca::testing
