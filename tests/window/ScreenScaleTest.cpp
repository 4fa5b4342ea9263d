// SPDX-License-Identifier: MIT
// The scale the window is shown at on screens too small for it at the desktop's scale.
#include "ScreenScale.h"

#include <QTest>

#include <cmath>

namespace forca::testing {

class ScreenScaleTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void fittingScale_data() {
        QTest::addColumn<double>("asked");
        QTest::addColumn<QSize>("available"); // device pixels
        QTest::addColumn<double>("scale");
        // The frame is 8x60 window pixels at the asked scale: on a scaled output the compositor
        // draws the title bar at the output's scale, not at the game's.
        QTest::newRow("fits") << 1.0 << QSize(1280, 1024) << 1.0;
        QTest::newRow("fits, asked 2") << 2.0 << QSize(3840, 2160) << 2.0;
        // sway's 1366x768 at 1.25 gives Qt 6.4 a buffer scale of 2: 1092x614, twice over.
        QTest::newRow("asked 2, 2184x1228") << 2.0 << QSize(2184, 1228) << 1.79;   // (1228-120)/618
        QTest::newRow("asked 2, 1920x1080") << 2.0 << QSize(1920, 1080) << 1.55;   // (1080-120)/618
        QTest::newRow("asked 1.25, 1366x768") << 1.25 << QSize(1366, 768) << 1.12; // (768-75)/618
        QTest::newRow("asked 2, 910x512 twice over") << 2.0 << QSize(1820, 1024) << 1.46;
        QTest::newRow("too wide") << 2.0 << QSize(1200, 2000) << 1.54; // (1200-16)/768
        // Never below 1: Qt's widgets would paint at 1:1 in a smaller window.
        QTest::newRow("1024x600") << 1.0 << QSize(1024, 600) << 1.0;
        QTest::newRow("800x600, asked 2") << 2.0 << QSize(800, 600) << 1.0;
        QTest::newRow("320x240") << 1.0 << QSize(320, 240) << 1.0;
        QTest::newRow("asked below the floor, fits") << 0.5 << QSize(1280, 1024) << 0.5;
        QTest::newRow("asked below the floor, too small") << 0.5 << QSize(200, 150) << 0.5;
    }

    void fittingScale() {
        QFETCH(double, asked);
        QFETCH(QSize, available);
        QFETCH(double, scale);
        const double fitted = forca::fittingScale(asked, QSize(768, 618), QSize(8, 60), available);
        QVERIFY2(qAbs(fitted - scale) < 1e-9,
                 qPrintable(QStringLiteral("%1 instead of %2").arg(fitted).arg(scale)));
        // Whatever it chose fits, frame included, unless it stopped at the floor.
        if (fitted > std::min(asked, kSmallestFittedScale)) {
            QVERIFY(768 * fitted + 8 * asked <= available.width());
            QVERIFY(618 * fitted + 60 * asked <= available.height());
        }
    }

    // Once Qt's scale is settled: the window's own factor, the screen's available area in window
    // pixels less a frame of 8x60, in hundredths, down to what 800x600 with a panel needs.
    void shrinkingFactor_data() {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<double>("factor");
        QTest::newRow("fits") << QSize(1280, 1024) << 1.0;
        QTest::newRow("fits exactly") << QSize(776, 678) << 1.0;
        QTest::newRow("1366x768") << QSize(1366, 768) << 1.0;
        QTest::newRow("1280x720 projector") << QSize(1280, 720) << 1.0;
        QTest::newRow("a pixel short") << QSize(776, 677) << 0.99;
        QTest::newRow("1024x600") << QSize(1024, 600) << 0.87; // (600-60)/618
        QTest::newRow("800x600") << QSize(800, 600) << 0.87;
        QTest::newRow("1366x768 at 125 % through XWayland") << QSize(1093, 614) << 0.89;
        QTest::newRow("the same with KDE's panel") << QSize(1093, 570) << 0.82;
        QTest::newRow("1920x1080 at 175 %") << QSize(1097, 617) << 0.90;
        QTest::newRow("too narrow") << QSize(700, 1024) << 0.9; // (700-8)/768
        QTest::newRow("800x600 with a panel") << QSize(800, 560) << 0.8;
        QTest::newRow("640x480: the smallest") << QSize(640, 480) << 0.8;
    }

    void shrinkingFactor() {
        QFETCH(QSize, available);
        QFETCH(double, factor);
        const double shrunk = forca::shrinkingFactor(QSize(768, 618), QSize(8, 60), available);
        QVERIFY2(qAbs(shrunk - factor) < 1e-9,
                 qPrintable(QStringLiteral("%1 instead of %2").arg(shrunk).arg(factor)));
        // The window at that factor fits with its frame, unless it stopped at the smallest.
        if (shrunk > kSmallestShrink) {
            QVERIFY(std::lround(768 * shrunk) + 8 <= available.width());
            QVERIFY(std::lround(618 * shrunk) + 60 <= available.height());
        }
    }
};

} // namespace forca::testing

QTEST_APPLESS_MAIN(forca::testing::ScreenScaleTest)
#include "ScreenScaleTest.moc"
