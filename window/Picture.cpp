// SPDX-License-Identifier: MIT
#include "Picture.h"

namespace forca {

QPixmap loadPicture(const QString& resource, QSize boxSize, qreal ratio) {
    QString file = resource;
    if (ratio > 1 && file.endsWith(QLatin1String(".png"))) {
        file.insert(file.size() - 4, QLatin1String("@2x"));
    }
    QPixmap picture(file); // an @2x name gives the pixmap a ratio of 2
    const QSize devicePixels = (QSizeF(boxSize) * ratio).toSize();
    if (!picture.isNull() && picture.size() != devicePixels) {
        picture = picture.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    picture.setDevicePixelRatio(ratio);
    return picture;
}

} // namespace forca
