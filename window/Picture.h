// SPDX-License-Identifier: MIT
// The window's pictures, stored at the size of their boxes (NAME.png) and at twice it
// (NAME@2x.png): loaded for the screen's pixel ratio so that they are drawn sharp and unstretched.
#pragma once

#include <QPixmap>
#include <QString>

namespace forca {

// The picture ":/NAME.png" for a box of boxSize logical pixels at the given device pixel ratio.
// A stored file of the box's device pixels is used as it is; at any other size the larger one is
// scaled once, smoothly, to them.
QPixmap loadPicture(const QString& resource, QSize boxSize, qreal ratio);

} // namespace forca
