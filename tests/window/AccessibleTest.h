// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace forca::testing {

// The window as assistive technology sees it, through Qt's accessibility interfaces.
class AccessibleTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void theWindowIsAFrameNamedByItsCaption();
    void lettersAreButtonsThatPlayLikeClicks();
    void aGreyedLetterIgnoresItsAction();
    void fieldsAndDisplaysAreNamed();
    void siteLinkActsOnlyWhileEnabled();
    void theHiddenWordIsNotReadable();
};

} // namespace forca::testing
