// SPDX-License-Identifier: MIT
// The floor for the game's start-up: its idle first frame drawn with the least code. One window
// whose paint event draws the seven pictures and every caption and letter of the idle window in
// the game's fonts and colours, and the five controls the player types and clicks in as ordinary
// widgets. No label widgets, no sound, no banner. Same pictures, same icon, same texts.
#include <QApplication>
#include <QCheckBox>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QUrl>

#include <array>

namespace {

struct Picture {
    const char* name;
    QRect box;
};

// Bottom to top, as the game stacks them.
const std::array<Picture, 7> kPictures = {{
    {"forca", {8, 70, 543, 385}},
    {"perd", {343, 299, 57, 57}},
    {"pere", {296, 299, 49, 57}},
    {"cabeca", {296, 127, 97, 89}},
    {"corpo", {284, 211, 127, 89}},
    {"brae", {264, 223, 50, 43}},
    {"brad", {373, 215, 47, 59}},
}};

struct Letter {
    char letter;
    QPoint place;
};

const std::array<Letter, 24> kLetters = {{
    {'A', {568, 146}}, {'B', {608, 148}}, {'C', {649, 148}}, {'D', {689, 148}}, {'E', {568, 181}},
    {'F', {608, 183}}, {'G', {648, 183}}, {'H', {689, 183}}, {'I', {571, 216}}, {'J', {609, 220}},
    {'K', {650, 220}}, {'L', {693, 218}}, {'M', {568, 252}}, {'N', {608, 253}}, {'O', {649, 253}},
    {'P', {690, 253}}, {'Q', {568, 287}}, {'R', {609, 288}}, {'S', {649, 288}}, {'T', {690, 288}},
    {'U', {568, 323}}, {'V', {609, 323}}, {'X', {649, 323}}, {'Z', {691, 323}},
}};

struct Text {
    QString text;
    QPoint place;
    int pixels;
    bool bold;
};

QFont gameFont(int pixels, bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

class SameFrame : public QWidget {
  public:
    SameFrame() {
        setWindowTitle(QStringLiteral("Forca da Zubeca"));
        setFixedSize(768, 618);
        move(309, 225);
        const char* suffix = devicePixelRatioF() > 1 ? "@2x.png" : ".png";
        for (std::size_t i = 0; i < kPictures.size(); ++i) {
            pixmaps_[i] = QPixmap(QStringLiteral(":/") + QLatin1String(kPictures[i].name) +
                                  QLatin1String(suffix));
        }
        texts_.push_back({QStringLiteral("Palavra"), {16, 16}, 11, false});
        texts_.push_back({QStringLiteral("Dica"), {16, 46}, 11, false});
        for (const Letter& letter : kLetters) {
            texts_.push_back({QString(QLatin1Char(letter.letter)), letter.place, 24, true});
        }
        texts_.push_back({QUrl(QStringLiteral(FORCA_SITE_URL)).host(), {647, 600}, 11, false});

        const QFont plain = gameFont(11, false);
        auto* word = new QLineEdit(this);
        word->setGeometry(64, 16, 121, 21);
        auto* hint = new QLineEdit(this);
        hint->setGeometry(64, 42, 337, 21);
        auto* start = new QPushButton(QStringLiteral("Iniciar"), this);
        start->setGeometry(649, 8, 75, 25);
        auto* reset = new QPushButton(QStringLiteral("Nova Palavra"), this);
        reset->setGeometry(625, 39, 99, 25);
        auto* sound = new QCheckBox(QStringLiteral("Som"), this);
        sound->setGeometry(200, 19, 49, 17);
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
        for (std::size_t i = 0; i < kPictures.size(); ++i) {
            painter.drawPixmap(kPictures[i].box, pixmaps_[i]);
        }
        // The idle window's labels are all greyed.
        painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
        for (const Text& t : texts_) {
            painter.setFont(gameFont(t.pixels, t.bold));
            painter.drawText(QRect(t.place, QSize(200, 40)), Qt::AlignLeft | Qt::AlignTop, t.text);
        }
    }

  private:
    std::array<QPixmap, kPictures.size()> pixmaps_;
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
