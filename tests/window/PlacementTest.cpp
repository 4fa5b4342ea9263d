// SPDX-License-Identifier: MIT
// Where the window goes in a screen's available area, panels and other screens included.
#include "Placement.h"

#include <QTest>

namespace forca::testing {

// Checks placeInside() with a table of available areas and frame sizes, each row giving the top
// left corner expected. The wished-for corner is the same throughout, (309, 225), so a row's
// result shows how far the area pushes the frame from it. A frame that sticks out at the right or
// bottom moves back just enough; one larger than the area keeps to its left or top edge.
class PlacementTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void placeInside_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("place");
        const QSize window(768, 618), framed(770, 639);
        QTest::newRow("fits") << QRect(0, 0, 1280, 1024) << window << QPoint(309, 225);
        // 309 + 768 = 1077 and 225 + 618 = 843, so the frame touches both far edges without
        // moving.
        QTest::newRow("fits exactly") << QRect(0, 0, 1077, 843) << window << QPoint(309, 225);
        // The lowest top that fits is 768 - 639 = 129; the column still fits and stays at 309.
        QTest::newRow("too low") << QRect(0, 0, 1366, 768) << framed << QPoint(309, 129);
        QTest::newRow("too far right") << QRect(0, 0, 1024, 900) << window << QPoint(256, 225);
        QTest::newRow("panel on top") << QRect(0, 300, 1280, 724) << window << QPoint(309, 300);
        QTest::newRow("panel on the left")
            << QRect(400, 0, 880, 1024) << window << QPoint(400, 225);
        QTest::newRow("panel at the bottom")
            << QRect(0, 0, 1280, 800) << window << QPoint(309, 182);
        // 700 - 768 would put the left edge at -68, so the area's own left edge wins.
        QTest::newRow("too wide") << QRect(0, 0, 700, 1024) << window << QPoint(0, 225);
        QTest::newRow("too small") << QRect(0, 0, 640, 480) << window << QPoint(0, 0);
        QTest::newRow("too small, with a panel")
            << QRect(0, 24, 640, 456) << window << QPoint(0, 24);
        QTest::newRow("screen to the right")
            << QRect(1280, 0, 1920, 1080) << window << QPoint(1280, 225);
        // Shrunk to fit, 668x538 at 0.87 in openbox's frame: the whole frame on the screen.
        QTest::newRow("shrunk on 800x600")
            << QRect(0, 0, 800, 600) << QSize(670, 559) << QPoint(130, 41);
        QTest::newRow("shrunk on 1024x600")
            << QRect(0, 0, 1024, 600) << QSize(670, 559) << QPoint(309, 41);
        // 630x507 at 0.82 in a 30-pixel title bar, above KDE's panel on XWayland's 1093x614.
        QTest::newRow("shrunk above a panel")
            << QRect(0, 0, 1093, 570) << QSize(632, 538) << QPoint(309, 32);
        // This area ends at y = 0, so the top is 0 - 618 = -618; negative coordinates are valid
        // places.
        QTest::newRow("screen above") << QRect(0, -1080, 1920, 1080) << window << QPoint(309, -618);
    }

    void placeInside() {
        QFETCH(QRect, available);
        QFETCH(QSize, frame);
        QFETCH(QPoint, place);
        QCOMPARE(forca::placeInside(QRect(QPoint(309, 225), frame), available), place);
    }
};

} // namespace forca::testing

// Only rectangles are computed, so no application object or display is needed.
QTEST_APPLESS_MAIN(forca::testing::PlacementTest)
#include "PlacementTest.moc"
