// SPDX-License-Identifier: MIT
// The window's fixed layout: every control at its place, size, font and colour.
#include "Announcer.h"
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
// Pure red on white is 4:1, enough for the large letters only; small red text is a shade darker.
const QColor kSmallRed(0xE0, 0x00, 0x00);
const QColor kNavy(0x00, 0x00, 0x80);

// The layout is measured in DejaVu Sans, which the package depends on: named outright, since what
// fontconfig offers for an absent font differs from machine to machine, even between weights.
QFont fontOf(const Look& look, Shrink shrink) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(shrink(look.pixels));
    font.setBold(look.bold);
    font.setItalic(look.italic);
    return font;
}

Label* makeLabel(QWidget* parent, const QString& text, QPoint at, const Look& look, Shrink shrink) {
    auto* label = new Label(parent);
    label->setFont(fontOf(look, shrink));
    label->move(shrink(at));
    QPalette palette = label->palette();
    // Active and inactive only: the disabled group keeps the window's grey.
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

QLabel* makePicture(QWidget* parent, const QString& resource, QRect designed, Shrink shrink) {
    const QRect box = shrink(designed);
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
    Image1 = makePicture(this, QStringLiteral(":/forca.png"), pictureBox("forca"), shrink);
    Label1 = makeLabel(this, QStringLiteral("Palavra"), kWordCaption, plain, shrink);
    Label2 = makeLabel(this, QStringLiteral("Dica"), kHintCaption, plain, shrink);
    Label3 = makeLabel(this, {}, kMask, {32, kRed, true, false, true}, shrink);
    Label6 = makeLabel(this, {}, kErrorCount, {13, kSmallRed, true}, shrink);
    Label7 = makeLabel(this, QStringLiteral("Erros"), kErrorsHeading, {13, kNavy, true}, shrink);
    Label7->hide();
    perd = makePicture(this, QStringLiteral(":/perd.png"), pictureBox("perd"), shrink);
    pere = makePicture(this, QStringLiteral(":/pere.png"), pictureBox("pere"), shrink);
    Label5 = makeLabel(this, {}, kWrongLetters, {16, kSmallRed, true}, shrink);
    for (const auto& place : kLetterBoard) {
        letters.push_back(makeLabel(this, QString(QChar(place.letter)), place.box.topLeft(),
                                    {24, kRed, true}, shrink));
    }
    cabeca = makePicture(this, QStringLiteral(":/cabeca.png"), pictureBox("cabeca"), shrink);
    corpo = makePicture(this, QStringLiteral(":/corpo.png"), pictureBox("corpo"), shrink);
    brae = makePicture(this, QStringLiteral(":/brae.png"), pictureBox("brae"), shrink);
    brad = makePicture(this, QStringLiteral(":/brad.png"), pictureBox("brad"), shrink);
    Label4 = makeLabel(this, {}, kAnswer, {32, kRed, true, false, true}, shrink);
    Label8 = makeLabel(this, {}, kOutcome, {13, kSmallRed, true, true, true}, shrink);
    // The line break is part of the designed text, not a slip: it makes the link two lines tall,
    // the clickable box it was laid out with, and the layout tests measure that box.
    Label9 =
        makeLabel(this, settings_.site.host() + QStringLiteral("\r\n"), kSiteLink, plain, shrink);
    Label9->setCursor(Qt::PointingHandCursor);

    // Controls with windows of their own lie over every label and picture.
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(shrink(kWordField));
    Edit2 = new QLineEdit(this);
    Edit2->setGeometry(shrink(kHintField));
    Button1 = new QPushButton(QStringLiteral("Iniciar"), this);
    Button1->setGeometry(shrink(kStartButton));
    Button2 = new QPushButton(QStringLiteral("Nova Palavra"), this);
    Button2->setGeometry(shrink(kNewWordButton));
    CheckBox1 = new QCheckBox(QStringLiteral("Som"), this);
    CheckBox1->setGeometry(shrink(kSoundSwitch));
    CheckBox1->setChecked(true);
    WebBrowser1 = new BannerHost(this);
    WebBrowser1->setGeometry(shrink(kBannerStrip));
    WebBrowser1->setZoom(shrink.factor());
    // The advertising page is heard only when the game's own sound is on.
    connect(CheckBox1, &QCheckBox::toggled, WebBrowser1,
            [this](bool on) { WebBrowser1->setMuted(!on); });
    for (QWidget* control : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2),
                             static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button2),
                             static_cast<QWidget*>(CheckBox1)}) {
        control->setFont(fontOf(plain, shrink));
    }
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, CheckBox1);
    // The letters follow the controls above the board, in the board's order; greyed ones are
    // skipped, since Qt passes over disabled widgets.
    QWidget* previous = CheckBox1;
    for (Label* letter : letters) {
        setTabOrder(previous, letter);
        previous = letter;
    }
    setTabOrder(previous, WebBrowser1);
    setTabOrder(WebBrowser1, Label9);

    announcer = new Announcer(this);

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
