// SPDX-License-Identifier: MIT
// The edges an update is grown to on a fractional scale: both of Qt's roundings, the backing
// store's (at the compositor's pixels, then times the buffer's whole scale) and the window's (at
// its own device pixels), must put each edge and each width on the same buffer pixel.
#include "WholePixels.h"

#include <QTest>

#include <cmath>

namespace forca::testing {

class WholePixelsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void edgesFallOnWholePixels_data() {
        QTest::addColumn<double>("toCompositor");
        QTest::addColumn<int>("buffer");
        QTest::addColumn<int>("reach"); // the most an edge moves
        QTest::newRow("1366x768 at 1.25, fitted") << 0.895 << 2 << 6;
        QTest::newRow("1366x768 at 1.5, fitted") << 0.71 << 2 << 6;
        QTest::newRow("at 1.25, not fitted") << 0.625 << 2 << 8;
        QTest::newRow("at 2.5") << 0.83 << 3 << 6;
        QTest::newRow("whole") << 1.0 << 2 << 0;
    }

    void edgesFallOnWholePixels() {
        QFETCH(double, toCompositor);
        QFETCH(int, buffer);
        QFETCH(int, reach);
        const int limit = 768;
        const auto painted = [&](int edge) { return std::lround(edge * toCompositor * buffer); };
        const auto cleared = [&](int edge) { return std::lround(edge * toCompositor) * buffer; };
        for (int from = 0; from <= limit; ++from) {
            const int left = wholePixelEdge(from, -1, limit, toCompositor, buffer);
            const int right = wholePixelEdge(from, 1, limit, toCompositor, buffer);
            QVERIFY(left <= from && from - left <= reach);
            QVERIFY(right >= from && right - from <= reach);
            // The window's own edges are kept whatever they fall on: it is drawn whole there.
            for (const int edge : {left, right}) {
                if (edge > 0 && edge < limit) {
                    QCOMPARE(painted(edge), cleared(edge));
                }
            }
            // A width the backing store rounds apart from its edges, alone or half corrected by
            // the left edge's rounding (QRectF::toRect), as Qt versions do.
            const int end = wholePixelEdge(from + 30, 1, limit, toCompositor, buffer);
            if (end < limit) {
                const double width = (end - left) * toCompositor;
                const double leftOff = left * toCompositor - std::round(left * toCompositor);
                QCOMPARE(std::lround(width) * buffer, cleared(end) - cleared(left));
                QCOMPARE(std::lround(width + leftOff / 2) * buffer, cleared(end) - cleared(left));
            }
        }
    }

    void windowEdgesStay() {
        QCOMPARE(wholePixelEdge(-3, -1, 768, 0.895, 2), 0);
        QCOMPARE(wholePixelEdge(900, 1, 768, 0.895, 2), 768);
    }
};

} // namespace forca::testing

QTEST_APPLESS_MAIN(forca::testing::WholePixelsTest)

#include "WholePixelsTest.moc"
