// SPDX-License-Identifier: MIT
#include "Harness.h"
#include "TestMain.h"

#include <QAbstractButton>
#include <QMenu>
#include <QStyle>

#include <cmath>
#include <map>

namespace forca::testing {

// The window among the desktops players have: their palettes and their language.
class DesktopTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void everyTextReadable_data();
    void everyTextReadable();
    void qtSpeaksPortuguese();
};

namespace {

// Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted by how
// bright the eye sees it. Black gives 0 and white gives 1.
double luminance(QRgb rgb) {
    const auto linear = [](int c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

double contrast(QRgb a, QRgb b) {
    // std::minmax answers with references: to named values, not to temporaries gone at the ';'.
    const double first = luminance(a);
    const double second = luminance(b);
    const auto [dark, light] = std::minmax(first, second);
    // The order of the arguments does not matter. Black against white gives 1.05 / 0.05 = 21, and
    // a colour against itself gives 1.
    return (light + 0.05) / (dark + 0.05);
}

// The ink of a text is the colour in its box farthest from the box's commonest colour.
double textContrast(const QImage& image, QRect box) {
    std::map<QRgb, int> counts;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            // Alpha is forced to opaque so that pixels of the same colour are counted under one
            // key.
            ++counts[image.pixel(x, y) | 0xff000000u];
        }
    }
    const QRgb back = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                          return a.second < b.second;
                      })->first;
    // Starts at the ratio of a colour to itself, so a box of one single colour, where the text
    // cannot be seen at all, measures 1 and fails any requirement.
    double farthest = 1;
    for (const auto& [colour, count] : counts) {
        farthest = std::max(farthest, contrast(colour, back));
    }
    return farthest;
}

// Large text (24 px, or 19 px bold) needs 3:1, any other 4.5:1.
double needed(const QFont& font) {
    // A font sized in points reports a pixel size of -1 and so falls under the stricter 4.5.
    return font.pixelSize() >= 24 || (font.bold() && font.pixelSize() >= 19) ? 3.0 : 4.5;
}

// Builds a desktop theme from four colours: buttons and mid tones take the window's colour, and
// the light and dark edges are derived from it.
QPalette palette(QRgb window, QRgb text, QRgb base, QRgb disabledText) {
    QPalette p(QColor::fromRgb(text), QColor::fromRgb(window), QColor::fromRgb(window).lighter(),
               QColor::fromRgb(window).darker(), QColor::fromRgb(window), QColor::fromRgb(text),
               QColor::fromRgb(text), QColor::fromRgb(base), QColor::fromRgb(window));
    // Greyed controls draw their text from the Disabled group, so it gets a colour of its own;
    // these are the faintest texts a theme brings along.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, QColor::fromRgb(disabledText));
    }
    return p;
}

// How far the game is taken before the window is pictured.
enum class Stage { Idle, InPlay, Won, Lost };

} // namespace

void DesktopTest::everyTextReadable_data() {
    QTest::addColumn<QPalette>("desktop");
    QTest::addColumn<Stage>("stage");
    const std::pair<const char*, QPalette> desktops[] = {
        {"light", QPalette()},
        {"dark", palette(0x353535, 0xffffff, 0x2a2a2a, 0x7f7f7f)},
        {"darker", palette(0x1e1e1e, 0xdddddd, 0x101010, 0x505050)},
        {"high contrast", palette(0x000000, 0xffff00, 0x000000, 0x00ff00)},
    };
    const std::pair<const char*, Stage> stages[] = {{"idle", Stage::Idle},
                                                    {"in play", Stage::InPlay},
                                                    {"won", Stage::Won},
                                                    {"lost", Stage::Lost}};
    // Every theme is crossed with every stage, four by four, which gives sixteen rows such as
    // "dark, won".
    for (const auto& [desktop, colours] : desktops) {
        for (const auto& [name, stage] : stages) {
            QTest::addRow("%s, %s", desktop, name) << colours << stage;
        }
    }
}

void DesktopTest::everyTextReadable() {
    QFETCH(QPalette, desktop);
    QFETCH(Stage, stage);
    const QPalette before = QApplication::palette();
    // The palette is set before the window is built, so the controls take their colours from it
    // from the start.
    QApplication::setPalette(desktop);
    Harness h;
    if (stage != Stage::Idle) {
        h.start(QStringLiteral("DAVI"), QStringLiteral("Rei de Israel"));
        // BCEFGH holds no letter of DAVI, so it is six misses and a loss. BDAVI is one miss and
        // then the win, and BD leaves the game open after one miss and one hit.
        h.guess(stage == Stage::Lost ? u"BCEFGH" : stage == Stage::Won ? u"BDAVI" : u"BD");
    }
    const QImage image = h.form->grab().toImage();
    // Restored as soon as the picture is taken, ahead of the check that may leave the function, so
    // the next row starts from the original palette.
    QApplication::setPalette(before);

    QStringList faint;
    for (QWidget* w : h.form->findChildren<QWidget*>()) {
        const auto* label = qobject_cast<QLabel*>(w);
        const auto* field = qobject_cast<QLineEdit*>(w);
        const auto* button = qobject_cast<QAbstractButton*>(w);
        // Buttons count whatever their text, while labels and fields are measured only when they
        // hold some; an empty box would measure 1 and be reported as faint.
        const bool hasText =
            (label && !label->text().isEmpty()) || (field && !field->text().isEmpty()) || button;
        if (!w->isVisible() || !hasText) {
            continue;
        }
        // Inside the frames of fields and buttons: the text, not the frame.
        const int inset = field || qobject_cast<QPushButton*>(w) ? 3 : 0;
        // The geometry is used directly as image coordinates, which holds for direct children of
        // the form and a picture with one pixel per logical unit.
        const QRect box = w->geometry().adjusted(inset, inset, -inset, -inset);
        const double measured = textContrast(image, box);
        // Faint texts are collected rather than failing on the first, so one run names each of
        // them with its class, text and ratio.
        if (measured < needed(w->font())) {
            faint << QStringLiteral("%1 '%2' %3:1")
                         .arg(QLatin1String(w->metaObject()->className()), label   ? label->text()
                                                                           : field ? field->text()
                                                                                   : button->text())
                         .arg(measured, 0, 'f', 2);
        }
    }
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
}

void DesktopTest::qtSpeaksPortuguese() {
    Harness h;
    // Qt hands ownership of the menu to the caller, hence the unique_ptr.
    const std::unique_ptr<QMenu> menu(h.form->Edit1->createStandardContextMenu());
    QVERIFY(!menu->actions().isEmpty());
    // Undo comes first in Qt's standard edit menu. Only the beginning is compared, because Qt may
    // append the keyboard shortcut to the text.
    QVERIFY2(menu->actions().first()->text().startsWith(QStringLiteral("&Desfazer")),
             qPrintable(menu->actions().first()->text()));
}

} // namespace forca::testing

FORCA_TEST_MAIN(forca::testing::DesktopTest)
#include "DesktopTest.moc"
