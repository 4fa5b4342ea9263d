// SPDX-License-Identifier: MIT
// The window's fixed layout: every control at its place, size, font and colour.
#include "BannerHost.h"
#include "Label.h"
#include "Picture.h"
#include "Unit1.h"
#include "Unit1Tables.h"
#include "WordList.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>

// The pictures are compiled into this static library; its initialiser must be called by name.
static void loadPictures() {
    Q_INIT_RESOURCE(pictures);
}

namespace forca {

namespace {

struct Look {
    int pixels = 11;
    QColor colour = Qt::black;
    bool bold = false;
    bool italic = false;
    bool onWhite = false;
};

const QColor kRed(0xFF, 0x00, 0x00);
const QColor kNavy(0x00, 0x00, 0x80);

QFont fontOf(const Look& look) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(look.pixels);
    font.setBold(look.bold);
    font.setItalic(look.italic);
    return font;
}

Label* makeLabel(QWidget* parent, const QString& text, QPoint at, const Look& look) {
    auto* label = new Label(parent);
    label->setFont(fontOf(look));
    label->move(at);
    QPalette palette = label->palette();
    // Active and inactive only: the disabled group keeps the style's grey.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, look.colour);
    }
    if (look.onWhite) {
        palette.setColor(QPalette::Window, Qt::white);
    }
    label->setPalette(palette);
    label->setText(text);
    return label;
}

QLabel* makePicture(QWidget* parent, const QString& resource, QRect box) {
    auto* picture = new QLabel(parent);
    picture->setPixmap(loadPicture(resource, box.size(), parent->devicePixelRatioF()));
    picture->setGeometry(box);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    return picture;
}

} // namespace

void TForm1::CreateControls() {
    loadPictures();
    const Look plain;
    // Created bottom to top: later siblings are drawn over earlier ones. The labels come in the
    // window's own order, which is the stacking order but for the mask display coming before the
    // two error labels and the legs, none of which it ever touches.
    Image1 = makePicture(this, QStringLiteral(":/forca.png"), {8, 70, 543, 385});
    Label1 = makeLabel(this, QStringLiteral("Palavra"), {16, 16}, plain);
    Label2 = makeLabel(this, QStringLiteral("Dica"), {16, 46}, plain);
    Label3 = makeLabel(this, {}, {163, 384}, {32, kRed, true, false, true});
    Label6 = makeLabel(this, {}, {453, 8}, {13, kRed, true});
    Label7 = makeLabel(this, QStringLiteral("Erros"), {413, 8}, {13, kNavy, true});
    Label7->hide();
    perd = makePicture(this, QStringLiteral(":/perd.png"), {343, 299, 57, 57});
    pere = makePicture(this, QStringLiteral(":/pere.png"), {296, 299, 49, 57});
    Label5 = makeLabel(this, {}, {409, 41}, {16, kRed, true});
    for (const auto& place : kLetterBoard) {
        letters.push_back(
            makeLabel(this, QString(QChar(place.letter)), place.box.topLeft(), {24, kRed, true}));
    }
    cabeca = makePicture(this, QStringLiteral(":/cabeca.png"), {296, 127, 97, 89});
    corpo = makePicture(this, QStringLiteral(":/corpo.png"), {284, 211, 127, 89});
    brae = makePicture(this, QStringLiteral(":/brae.png"), {264, 223, 50, 43});
    brad = makePicture(this, QStringLiteral(":/brad.png"), {373, 215, 47, 59});
    Label4 = makeLabel(this, {}, {171, 385}, {32, kRed, true, false, true});
    Label8 = makeLabel(this, {}, {174, 349}, {13, kRed, true, true, true});
    Label9 = makeLabel(this, settings_.site.host() + QStringLiteral("\r\n"), {647, 600}, plain);
    Label9->setCursor(Qt::PointingHandCursor);

    // Controls with windows of their own lie over every label and picture.
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(64, 16, 121, 21);
    Edit2 = new QLineEdit(this);
    Edit2->setGeometry(64, 42, 337, 21);
    Button1 = new QPushButton(QStringLiteral("Iniciar"), this);
    Button1->setGeometry(649, 8, 75, 25);
    Button2 = new QPushButton(QStringLiteral("Nova Palavra"), this);
    Button2->setGeometry(625, 39, 99, 25);
    CheckBox1 = new QCheckBox(QStringLiteral("Som"), this);
    CheckBox1->setGeometry(200, 19, 49, 17);
    CheckBox1->setChecked(true);
    WebBrowser1 = new BannerHost(this);
    WebBrowser1->setGeometry(8, 461, 753, 124);
    for (QWidget* control : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2),
                             static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button2),
                             static_cast<QWidget*>(CheckBox1)}) {
        control->setFont(fontOf(plain));
    }
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, CheckBox1);
    setTabOrder(CheckBox1, WebBrowser1);

    const QList<Label*> owned = findChildren<Label*>(Qt::FindDirectChildrenOnly);
    labels.assign(owned.begin(), owned.end());

    // fitMask() keeps a mask of the longest built-in word inside the window in any font.
    Edit1->setMaxLength(static_cast<int>(kLongestBuiltInWord));
}

int TForm1::maskRoom() const {
    return width() - Label3->x() - 2;
}

int TForm1::maskWidth(const QString& text, const QFont& font) const {
    return QFontMetrics(font).horizontalAdvance(text) + 2 * Label3->margin() + 2;
}

void TForm1::fitMask() {
    QFont font = Label3->font();
    font.setLetterSpacing(QFont::PercentageSpacing, 100);
    const int needed = maskWidth(Label3->text(), font);
    if (needed > maskRoom()) {
        font.setLetterSpacing(QFont::PercentageSpacing, 100.0 * maskRoom() / needed - 1);
    }
    Label3->setFont(font);
    Label3->adjustSize();
}

} // namespace forca
