// SPDX-License-Identifier: MIT
// The pictures' drawings rendered at any size, and how far and how sharp a picture is from them.
#pragma once

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace forca::testing {

inline QImage drawing(const QString& name, QSize pixels) {
    QSvgRenderer svg(QStringLiteral(FORCA_ASSETS "/") + name + QStringLiteral(".svg"));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    return image;
}

// Pixel for pixel on white, whatever the image's pixel ratio.
inline QImage onWhite(QImage image) {
    image.setDevicePixelRatio(1);
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, image);
    return flat;
}

// Mean difference per colour channel, 0 to 255.
inline double difference(const QImage& a, const QImage& b) {
    const QImage x = onWhite(a), y = onWhite(b);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * x.width() * x.height());
}

// Variance of the Laplacian of the grey image: the more edges stay sharp, the higher.
inline double sharpness(const QImage& image) {
    const QImage grey = onWhite(image).convertToFormat(QImage::Format_Grayscale8);
    double sum = 0, squares = 0;
    int n = 0;
    for (int row = 1; row + 1 < grey.height(); ++row) {
        const uchar* above = grey.constScanLine(row - 1);
        const uchar* line = grey.constScanLine(row);
        const uchar* below = grey.constScanLine(row + 1);
        for (int column = 1; column + 1 < grey.width(); ++column) {
            const double laplacian = 4.0 * line[column] - line[column - 1] - line[column + 1] -
                                     above[column] - below[column];
            sum += laplacian;
            squares += laplacian * laplacian;
            ++n;
        }
    }
    const double mean = sum / n;
    return squares / n - mean * mean;
}

} // namespace forca::testing
