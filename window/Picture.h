// SPDX-License-Identifier: MIT
// The window's pictures, stored at the size of their boxes (NAME.png) and at twice it
// (NAME@2x.png): loaded for the screen's pixel ratio so that they are drawn sharp and unstretched.
#pragma once

#include <QPixmap>
#include <QString>

namespace forca {

// The picture ":/NAME.png" for a box of boxSize logical pixels at the given device pixel ratio.
// At 1 and 2 the stored file is used as it is; at any other ratio the nearest larger one is
// scaled once to the box's device pixels.
QPixmap loadPicture(const QString& resource, QSize boxSize, qreal ratio);

} // namespace forca
