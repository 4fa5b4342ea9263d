// The window's fixed layout: every control at its place, size, font and colour.
#include "BannerHost.h"
#include "Label.h"
#include "Picture.h"
#include "Unit1.h"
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

Label* makeLabel(QWidget* parent, const QString& text, QRect box, const Look& look) {
    auto* label = new Label(text, parent);
    label->setFont(fontOf(look));
    label->setGeometry(box);
    QPalette palette = label->palette();
    // Active and inactive only: the disabled group keeps the style's grey.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, look.colour);
    }
    if (look.onWhite) {
        palette.setColor(QPalette::Window, Qt::white);
    }
    label->setPalette(palette);
    label->setAutoFillBackground(!text.isEmpty());
    if (!text.isEmpty()) {
        label->adjustSize();
    }
    return label;
}

QLabel* makePicture(QWidget* parent, const QString& resource, QRect box) {
    auto* picture = new QLabel(parent);
    picture->setPixmap(loadPicture(resource, box.size(), parent->devicePixelRatioF()));
    picture->setGeometry(box);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    return picture;
}

struct LetterPlace {
    char16_t letter;
    QRect box;
};

// Four columns, six rows at the right of the gallows; there is no W and no Y.
const std::array<LetterPlace, 24> kLetterBoard = {{
    {u'A', {568, 146, 17, 21}}, {u'B', {608, 148, 18, 21}}, {u'C', {649, 148, 19, 21}},
    {u'D', {689, 148, 19, 21}}, {u'E', {568, 181, 18, 21}}, {u'F', {608, 183, 17, 21}},
    {u'G', {648, 183, 20, 21}}, {u'H', {689, 183, 19, 21}}, {u'I', {571, 216, 8, 21}},
    {u'J', {609, 220, 14, 21}}, {u'K', {650, 220, 18, 21}}, {u'L', {693, 218, 15, 21}},
    {u'M', {568, 252, 22, 21}}, {u'N', {608, 253, 20, 21}}, {u'O', {649, 253, 21, 21}},
    {u'P', {690, 253, 18, 21}}, {u'Q', {568, 287, 21, 21}}, {u'R', {609, 288, 19, 21}},
    {u'S', {649, 288, 18, 21}}, {u'T', {690, 288, 18, 21}}, {u'U', {568, 323, 19, 21}},
    {u'V', {609, 323, 17, 21}}, {u'X', {649, 323, 19, 21}}, {u'Z', {691, 323, 16, 21}},
}};

} // namespace

void TForm1::CreateControls() {
    loadPictures();
    const Look plain;
    // Created bottom to top: later siblings are drawn over earlier ones.
    Image1 = makePicture(this, QStringLiteral(":/forca.png"), {8, 70, 543, 385});
    Label1 = makeLabel(this, QStringLiteral("Palavra"), {16, 16, 36, 13}, plain);
    Label2 = makeLabel(this, QStringLiteral("Dica"), {16, 46, 22, 13}, plain);
    Label6 = makeLabel(this, {}, {453, 8, 5, 16}, {13, kRed, true});
    Label7 = makeLabel(this, QStringLiteral("Erros"), {413, 8, 38, 16}, {13, kNavy, true});
    Label7->hide();
    perd = makePicture(this, QStringLiteral(":/perd.png"), {343, 299, 57, 57});
    pere = makePicture(this, QStringLiteral(":/pere.png"), {296, 299, 49, 57});
    Label3 = makeLabel(this, {}, {163, 384, 11, 29}, {32, kRed, true, false, true});
    Label5 = makeLabel(this, {}, {409, 41, 6, 20}, {16, kRed, true});
    for (const auto& place : kLetterBoard) {
        letters.push_back(
            makeLabel(this, QString(QChar(place.letter)), place.box, {24, kRed, true}));
    }
    cabeca = makePicture(this, QStringLiteral(":/cabeca.png"), {296, 127, 97, 89});
    corpo = makePicture(this, QStringLiteral(":/corpo.png"), {284, 211, 127, 89});
    brae = makePicture(this, QStringLiteral(":/brae.png"), {264, 223, 50, 43});
    brad = makePicture(this, QStringLiteral(":/brad.png"), {373, 215, 47, 59});
    Label4 = makeLabel(this, {}, {171, 385, 11, 29}, {32, kRed, true, false, true});
    Label8 = makeLabel(this, {}, {174, 349, 12, 8}, {13, kRed, true, true, true});
    Label9 =
        makeLabel(this, settings_.site.host() + QStringLiteral("\r\n"), {647, 600, 110, 26}, plain);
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

    labels = {Label1, Label2, Label3, Label6, Label7, Label5};
    labels.insert(labels.end(), letters.begin(), letters.end());
    labels.insert(labels.end(), {Label4, Label8, Label9});

    Edit1->setMaxLength(longestWordThatFits());
}

int TForm1::longestWordThatFits() const {
    // As many letters as fit even when every position shows the widest one, but never fewer
    // than the longest built-in word: a rare overlong mask is drawn a little tighter instead.
    const QFontMetrics metrics(Label3->font());
    QChar widest = u'_';
    for (const auto& place : kLetterBoard) {
        if (metrics.horizontalAdvance(QChar(place.letter)) > metrics.horizontalAdvance(widest)) {
            widest = QChar(place.letter);
        }
    }
    int n = static_cast<int>(kLongestBuiltInWord);
    while (maskWidth(QString::fromStdU16String(
                         BuildMask(std::u16string(static_cast<std::size_t>(n + 1), u'_')))
                         .replace(u'_', widest),
                     Label3->font()) <= maskRoom()) {
        ++n;
    }
    return n;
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
