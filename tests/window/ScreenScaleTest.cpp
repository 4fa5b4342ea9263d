// SPDX-License-Identifier: MIT
// The scale the window is shown at on screens too small for it at the desktop's scale.
#include "ScreenScale.h"

#include <QTest>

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
};

} // namespace forca::testing

QTEST_APPLESS_MAIN(forca::testing::ScreenScaleTest)
#include "ScreenScaleTest.moc"
