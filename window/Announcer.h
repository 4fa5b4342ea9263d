// SPDX-License-Identifier: MIT
// An invisible notification that a screen reader speaks each time it is shown: Qt 6.4 has no call
// to announce, but Orca reads a notification as it appears.
#pragma once

#include <QWidget>

namespace forca {

class Announcer : public QWidget {
    Q_OBJECT
  public:
    explicit Announcer(QWidget* parent);

    // Shown anew with this text as its name, so the same text twice is spoken twice.
    void say(const QString& text);
};

} // namespace forca
