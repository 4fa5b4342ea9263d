// SPDX-License-Identifier: MIT
// The window's designed layout taken by one factor: below 1 on screens too small for the window,
// where it draws itself smaller rather than through Qt's scale, which paints broken below 1.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cmath>

namespace forca {

class Shrink {
  public:
    constexpr Shrink() = default;
    explicit constexpr Shrink(double factor) : factor_(factor) {}

    double factor() const { return factor_; }

    int operator()(int designed) const { return static_cast<int>(std::lround(designed * factor_)); }
    QPoint operator()(QPoint designed) const {
        return {(*this)(designed.x()), (*this)(designed.y())};
    }
    QSize operator()(QSize designed) const {
        return {(*this)(designed.width()), (*this)(designed.height())};
    }
    // Each edge taken on its own, so that boxes that meet or line up in the design still do.
    QRect operator()(QRect designed) const {
        const QPoint topLeft = (*this)(designed.topLeft());
        const QPoint end =
            (*this)(designed.topLeft() + QPoint(designed.width(), designed.height()));
        return {topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())};
    }

  private:
    double factor_ = 1;
};

} // namespace forca
