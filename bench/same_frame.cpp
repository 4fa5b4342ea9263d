// SPDX-License-Identifier: MIT
// The floor for the game's start-up: its idle first frame drawn with the least code. One window
// whose paint event draws the seven pictures and every caption and letter of the idle window in
// the game's fonts and colours, and the five controls the player types and clicks in as ordinary
// widgets. No label widgets, no sound, no banner. Same pictures, same icon, same texts.
#include "Geometry.h"

#include <QApplication>
#include <QCheckBox>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QUrl>

#include <array>

namespace {

struct Text {
    QString text;
    QPoint place;
    int pixels;
    bool bold;
};

QFont gameFont(int pixels, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

class SameFrame : public QWidget {
  public:
    SameFrame() {
        setWindowTitle(QStringLiteral("Forca da Zubeca"));
        setFixedSize(forca::kWindowSize);
        move(forca::kDesignedPlace);
        const char* suffix = devicePixelRatioF() > 1 ? "@2x.png" : ".png";
        for (std::size_t i = 0; i < forca::kPictureBoxes.size(); ++i) {
            const std::string_view name = forca::kPictureBoxes[i].name;
            pixmaps_[i] =
                QPixmap(QStringLiteral(":/") + QLatin1String(name.data(), qsizetype(name.size())) +
                        QLatin1String(suffix));
        }
        texts_.push_back({QStringLiteral("Palavra"), forca::kWordCaption, 11, false});
        texts_.push_back({QStringLiteral("Dica"), forca::kHintCaption, 11, false});
        for (const forca::LetterPlace& letter : forca::kLetterBoard) {
            texts_.push_back({QString(QChar(letter.letter)), letter.box.topLeft(), 24, true});
        }
        texts_.push_back(
            {QUrl(QStringLiteral(FORCA_SITE_URL)).host(), forca::kSiteLink, 11, false});

        const QFont plain = gameFont(11, false);
        auto* word = new QLineEdit(this);
        word->setGeometry(forca::kWordField);
        auto* hint = new QLineEdit(this);
        hint->setGeometry(forca::kHintField);
        auto* start = new QPushButton(QStringLiteral("Iniciar"), this);
        start->setGeometry(forca::kStartButton);
        auto* reset = new QPushButton(QStringLiteral("Nova Palavra"), this);
        reset->setGeometry(forca::kNewWordButton);
        auto* sound = new QCheckBox(QStringLiteral("Som"), this);
        sound->setGeometry(forca::kSoundSwitch);
        sound->setChecked(true);
        for (QWidget* control : findChildren<QWidget*>()) {
            control->setFont(plain);
        }
        word->setFocus();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Light));
        for (std::size_t i = 0; i < forca::kPictureBoxes.size(); ++i) {
            painter.drawPixmap(forca::kPictureBoxes[i].box, pixmaps_[i]);
        }
        // The idle window's labels are all greyed.
        painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
        for (const Text& t : texts_) {
            painter.setFont(gameFont(t.pixels, t.bold));
            painter.drawText(QRect(t.place, QSize(200, 40)), Qt::AlignLeft | Qt::AlignTop, t.text);
        }
    }

  private:
    std::array<QPixmap, forca::kPictureBoxes.size()> pixmaps_;
    std::vector<Text> texts_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    application.setWindowIcon(QIcon(QStringLiteral(":/forca-icon.png")));
    SameFrame window;
    window.show();
    return application.exec();
}
