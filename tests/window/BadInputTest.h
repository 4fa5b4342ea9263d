// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace forca::testing {

// Whatever the player types, pastes or clicks, the window stays whole.
class BadInputTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void typedInput_data();
    void typedInput();
    void clicksOnGreyedControlsDoNothing();
    void startPressedManyTimes();
    void newWordMidGameAndAfterARefusal();
};

} // namespace forca::testing
