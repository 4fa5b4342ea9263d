// SPDX-License-Identifier: MIT
#include "Picture.h"

#include <QImageReader>

namespace forca {

QPixmap loadPicture(const QString& resource, QSize boxSize, qreal ratio) {
    const QSize devicePixels = (QSizeF(boxSize) * ratio).toSize();
    QString file = resource;
    // Read at its size only: anything else, a window shrunk at 1 included, is scaled from the
    // larger file, which keeps the finer lines a smaller picture is averaged down from.
    if (QImageReader(file).size() != devicePixels && file.endsWith(QLatin1String(".png"))) {
        file.insert(file.size() - 4, QLatin1String("@2x"));
    }
    QPixmap picture(file); // an @2x name gives the pixmap a ratio of 2
    if (!picture.isNull() && picture.size() != devicePixels) {
        picture = picture.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    picture.setDevicePixelRatio(ratio);
    return picture;
}

} // namespace forca
