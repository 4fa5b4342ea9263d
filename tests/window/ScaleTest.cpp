// SPDX-License-Identifier: MIT
// The pictures on a scaled screen: run with QT_SCALE_FACTOR=2, the window's pictures must be the
// drawings themselves at twice the pixels, not the 1x pictures enlarged.
#include "Drawing.h"
#include "Harness.h"
#include "Picture.h"
#include "TestMain.h"

#include <QIcon>

namespace forca::testing {

namespace {

const struct {
    const char* name;
    QRect box;
} kPictures[] = {
    {"forca", {8, 70, 543, 385}}, {"cabeca", {296, 127, 97, 89}}, {"corpo", {284, 211, 127, 89}},
    {"brae", {264, 223, 50, 43}}, {"brad", {373, 215, 47, 59}},   {"pere", {296, 299, 49, 57}},
    {"perd", {343, 299, 57, 57}},
};

} // namespace

class ScaleTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void windowPicturesAreTheDrawingsAtTwice_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("box");
        for (const auto& picture : kPictures) {
            QTest::newRow(picture.name) << QString::fromLatin1(picture.name) << picture.box;
        }
    }

    void windowPicturesAreTheDrawingsAtTwice() {
        QFETCH(QString, name);
        QFETCH(QRect, box);
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        // Drawn for its box: nothing is stretched to fit.
        QCOMPARE(QSvgRenderer(QStringLiteral(FORCA_ASSETS "/") + name + QStringLiteral(".svg"))
                     .defaultSize(),
                 box.size());
        Harness h;
        const std::map<QString, QLabel*> pictures = {
            {"forca", h.form->Image1}, {"cabeca", h.form->cabeca}, {"corpo", h.form->corpo},
            {"brae", h.form->brae},    {"brad", h.form->brad},     {"pere", h.form->pere},
            {"perd", h.form->perd}};
        QLabel* label = pictures.at(name);
        QCOMPARE(label->geometry(), box);
        const QImage grab = label->grab().toImage();
        QCOMPARE(grab.size(), box.size() * 2);

        const double off = difference(grab, drawing(name, grab.size()));
        QVERIFY2(off < 2.0, qPrintable(QStringLiteral("differs from the drawing by %1").arg(off)));
        const QImage enlarged =
            QImage(QStringLiteral(":/") + name + QStringLiteral(".png"))
                .scaled(grab.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double sharp = sharpness(grab), soft = sharpness(enlarged);
        QVERIFY2(sharp > 1.5 * soft,
                 qPrintable(QStringLiteral("edges %1 against %2 enlarged").arg(sharp).arg(soft)));
    }

    void everyRatioGetsPixelsOfItsOwn_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<qreal>("ratio");
        for (const qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
            for (const auto& picture : kPictures) {
                QTest::addRow("%s at %g", picture.name, ratio)
                    << QString::fromLatin1(picture.name) << picture.box.size() << ratio;
            }
        }
    }

    void everyRatioGetsPixelsOfItsOwn() {
        QFETCH(QString, name);
        QFETCH(QSize, box);
        QFETCH(qreal, ratio);
        const QPixmap picture =
            loadPicture(QStringLiteral(":/") + name + QStringLiteral(".png"), box, ratio);
        QCOMPARE(picture.devicePixelRatio(), ratio);
        QCOMPARE(picture.size(), (QSizeF(box) * ratio).toSize());
        // Past 2x the pictures are enlarged, so they match a little less closely there.
        const double off = difference(picture.toImage(), drawing(name, picture.size()));
        QVERIFY2(off < (ratio > 2 ? 4.0 : 2.5),
                 qPrintable(QStringLiteral("differs from the drawing by %1").arg(off)));
    }

    void iconIsSharpAtTwice() {
        // The icon's drawing clips to a rounded tile, which QtSvg does not draw: its 2x file is
        // the reference here, made from the same drawing by tools/render-pictures.sh.
        const QPixmap icon = QIcon(QStringLiteral(":/forca-icon.png")).pixmap(QSize(128, 128));
        QCOMPARE(icon.size(), QSize(256, 256));
        QCOMPARE(difference(icon.toImage(), QImage(QStringLiteral(":/forca-icon@2x.png"))), 0.0);
        const QImage enlarged =
            QImage(QStringLiteral(":/forca-icon.png"))
                .scaled(256, 256, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY(sharpness(icon.toImage()) > 1.5 * sharpness(enlarged));
    }
};

} // namespace forca::testing

FORCA_TEST_MAIN(forca::testing::ScaleTest)

#include "ScaleTest.moc"
