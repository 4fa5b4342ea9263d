// SPDX-License-Identifier: MIT
// The window on a screen too small for it, 800x600 (run on such a screen): the whole designed
// layout taken by one factor, its pictures drawn at the size shown, and played by the mouse at
// the shrunk places, as a screen reader finds them.
#include "DesignedLayout.h"
#include "Drawing.h"
#include "Harness.h"
#include "TestMain.h"

#include <QAccessible>
#include <QScreen>

#include <cmath>

namespace forca::testing {

namespace {
// (600 - 60) / 618 = 0.874: the frame's room and the window's height, in hundredths.
constexpr double kFactor = 0.87;

int shrunk(int designed) {
    return static_cast<int>(std::lround(designed * kFactor));
}
QPoint shrunk(QPoint designed) {
    return {shrunk(designed.x()), shrunk(designed.y())};
}
// Edges are taken on their own, so that pictures that meet in the design still meet.
QRect shrunk(QRect designed) {
    return QRect(shrunk(designed.topLeft()),
                 shrunk(designed.topLeft() + QPoint(designed.width(), designed.height())) -
                     QPoint(1, 1));
}

// A press and release at a place in the window, on whatever lies there, as the pointer would.
void clickAt(TestForm& form, QPoint place) {
    QWidget* target = form.childAt(place);
    QVERIFY2(target, qPrintable(QStringLiteral("nothing at %1,%2").arg(place.x()).arg(place.y())));
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&form, place));
}
} // namespace

class ShrinkTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() {
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 600));
    }

    void layout_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("box");
        QTest::addColumn<int>("pixels");
        for (const DesignedControl& control : designedLayout()) {
            QTest::newRow(qPrintable(control.name))
                << control.name << control.box << control.pixels;
        }
    }

    void layout() {
        QFETCH(QString, name);
        QFETCH(QRect, box);
        QFETCH(int, pixels);
        Harness h;
        QCOMPARE(h.form->shrink.factor(), kFactor);
        QWidget* w = designedControl(*h.form, name);
        if (box.size().isEmpty()) {
            QCOMPARE(w->pos(), shrunk(box.topLeft()));
        } else {
            QCOMPARE(w->geometry(), shrunk(box));
        }
        if (pixels) {
            QCOMPARE(w->font().pixelSize(), shrunk(pixels));
        }
        // Where assistive technology is told it is, when it is shown.
        if (!w->isVisible()) {
            return;
        }
        QAccessibleInterface* described = QAccessible::queryAccessibleInterface(w);
        QVERIFY(described);
        QCOMPARE(described->rect(), QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
    }

    void theWholeWindowIsOnTheScreen() {
        Harness h;
        QCOMPARE(h.form->size(), QSize(668, 538));
        QCOMPARE(h.form->minimumSize(), h.form->maximumSize());
        QVERIFY(QRect(0, 0, 800, 600).contains(h.form->frameGeometry()));
        // The smallest text, "Palavra", "Dica", the fields, the buttons and the link.
        QCOMPARE(h.form->Label1->font().pixelSize(), 10);
    }

    // Every click at a place the design gives, shrunk: the fields, "Iniciar", the link, letters.
    void aGameByMouseAtTheShrunkPlaces() {
        Harness h;
        TestForm& f = *h.form;
        const auto centre = [](QRect designed) { return shrunk(designed.center()); };
        clickAt(f, centre(kWordField));
        QCOMPARE(QApplication::focusWidget(), f.Edit1);
        QTest::keyClicks(f.Edit1, QStringLiteral("Sol"));
        clickAt(f, centre(kHintField));
        QCOMPARE(QApplication::focusWidget(), f.Edit2);
        QTest::keyClicks(f.Edit2, QStringLiteral("Estrela"));
        clickAt(f, centre(kStartButton));
        QVERIFY(!f.Edit1->isVisible()); // started
        // The link's first line, at its designed corner; it is greyed again once the game ends.
        clickAt(f, shrunk(kSiteLink + QPoint(20, 6)));
        QCOMPARE(h.opened, QList<QUrl>{QUrl(QStringLiteral("https://www.example.com/"))});
        for (const char16_t key : {u'Z', u'S', u'O', u'L'}) {
            const auto place = kBoardLetters.find(key);
            clickAt(f, centre(kLetterBoard.at(place).box));
        }
        QCOMPARE(f.Label5->text(), QStringLiteral("Z, "));
        QCOMPARE(f.Label8->text(), QString::fromStdU16String(std::u16string(kWinText)));
    }

    void picturesAreTheDrawingsAtTheShownSize_data() {
        QTest::addColumn<QString>("name");
        for (const PictureBox& picture : kPictureBoxes) {
            QTest::newRow(picture.name.data()) << QString::fromLatin1(picture.name.data());
        }
    }

    void picturesAreTheDrawingsAtTheShownSize() {
        QFETCH(QString, name);
        Harness h;
        QWidget* picture = designedControl(*h.form, name == "forca" ? "Image1" : name);
        const QImage grab = picture->grab().toImage();
        QCOMPARE(grab.size(), shrunk(pictureBox(name.toStdString())).size());
        const double off = difference(grab, drawing(name, grab.size()));
        QVERIFY2(off < 2.5, qPrintable(QStringLiteral("differs from the drawing by %1").arg(off)));
    }
};

} // namespace forca::testing

FORCA_TEST_MAIN(forca::testing::ShrinkTest)

#include "ShrinkTest.moc"
