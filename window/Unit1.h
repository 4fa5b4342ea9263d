// The game window: its controls, the handlers that reset it, start a game and pass letters to
// the rules, and the binding of the rules' display to the controls.
#pragma once

#include "Display.h"
#include "Game.h"
#include "SoundPlayer.h"

#include <QRect>
#include <QUrl>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <random>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace forca {

class BannerHost;
class Label;

inline const QString kFixedHint = QStringLiteral("Única dica é uma Palavra da Bíblia");
inline const QString kHintMissing = QStringLiteral("Você deve informar uma dica");
inline const QString kWordUnplayable =
    QStringLiteral("A palavra deve ter só letras de A a Z, com ou sem acento, exceto W e Y");

// What the window takes from outside; every default is the real thing, tests replace them.
struct FormSettings {
    unsigned seed = 0;
    QString soundDir;
    QUrl bannerPage;
    QUrl site;
    QString bannerModule;
    std::function<std::unique_ptr<SoundPlayer>()> makePlayer;
    std::function<void(const QUrl&)> openUrl;
};

// The window's default settings for this build; the seed comes from the clock.
FormSettings defaultSettings(const QString& soundDir, const QString& bannerModule);

class TForm1 : public QWidget, private Display {
    Q_OBJECT
  public:
    explicit TForm1(FormSettings settings, QWidget* parent = nullptr);
    ~TForm1() override;

    void FormCreate(QObject* Sender);
    void FormDestroy(QObject* Sender);
    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Label9Click(QObject* Sender);
    // One handler for the 24 letters; each passes the letter its board place gives it.
    void LetterClick(Label* letter, char16_t Key);
    void AtivaLabels();
    void DesativaLabels();

    // Brings in the banner once the window is on screen; true when the strip has a view.
    bool loadBanner();

    const Game& game() const { return game_; }

    // The controls, in the order the window holds them.
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    Label* Label1;
    Label* Label2;
    Label* Label3;
    QPushButton* Button1;
    Label* Label6;
    Label* Label7;
    QLabel* Image1;
    QLabel* cabeca;
    QLabel* corpo;
    QLabel* brad;
    QLabel* perd;
    QLabel* pere;
    QLabel* brae;
    Label* Label5;
    QPushButton* Button2;
    std::vector<Label*> letters;
    std::unique_ptr<SoundPlayer> media_certo;
    std::unique_ptr<SoundPlayer> media_errado;
    Label* Label4;
    Label* Label8;
    QCheckBox* CheckBox1;
    BannerHost* WebBrowser1;
    Label* Label9;
    std::unique_ptr<SoundPlayer> media_aplausos;
    std::unique_ptr<SoundPlayer> media_vaia;

    // Every label the window owns, in that order (taken from the window itself: the labels are
    // created in it); the pictures are not labels.
    std::vector<Label*> labels;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void CreateControls();
    // Names and roles for assistive technology; nothing visible.
    void DescribeControls();
    int maskRoom() const;
    int maskWidth(const QString& text, const QFont& font) const;
    // Keeps the mask inside the window, tightening its letters if it would run past the edge.
    void fitMask();
    SoundPlayer& player(Cue cue);

    // Display
    void setMask(const std::u16string& text) override;
    std::u16string mask() const override;
    void hideMask() override;
    void setErrorCount(const std::u16string& text) override;
    std::u16string wrongLetters() const override;
    void setWrongLetters(const std::u16string& text) override;
    void showErrorsHeading() override;
    void hideFigurePart(FigurePart part) override;
    void setOutcome(const std::u16string& text) override;
    void setAnswer(const std::u16string& text) override;
    void showAnswer() override;
    void disableLabels() override;
    void disableLetters() override;
    bool soundOn() const override;
    void playCue(Cue cue) override;

    FormSettings settings_;
    std::mt19937 generator_;
    Game game_;
    bool bannerRequested_ = false;
};

// Each letter of the board and its place, in four columns and six rows at the right of the
// gallows; the letters are the rules' board, in its order.
struct LetterPlace {
    char16_t letter;
    QRect box;
};
inline constexpr std::array<LetterPlace, 24> kLetterBoard = {{
    {u'A', {568, 146, 17, 21}}, {u'B', {608, 148, 18, 21}}, {u'C', {649, 148, 19, 21}},
    {u'D', {689, 148, 19, 21}}, {u'E', {568, 181, 18, 21}}, {u'F', {608, 183, 17, 21}},
    {u'G', {648, 183, 20, 21}}, {u'H', {689, 183, 19, 21}}, {u'I', {571, 216, 8, 21}},
    {u'J', {609, 220, 14, 21}}, {u'K', {650, 220, 18, 21}}, {u'L', {693, 218, 15, 21}},
    {u'M', {568, 252, 22, 21}}, {u'N', {608, 253, 20, 21}}, {u'O', {649, 253, 21, 21}},
    {u'P', {690, 253, 18, 21}}, {u'Q', {568, 287, 21, 21}}, {u'R', {609, 288, 19, 21}},
    {u'S', {649, 288, 18, 21}}, {u'T', {690, 288, 18, 21}}, {u'U', {568, 323, 19, 21}},
    {u'V', {609, 323, 17, 21}}, {u'X', {649, 323, 19, 21}}, {u'Z', {691, 323, 16, 21}},
}};

// Each cue's player and clip: the reset opens them in this order and FormDestroy closes them in
// it. Indexed by the cue.
struct SoundClip {
    Cue cue;
    std::unique_ptr<SoundPlayer> TForm1::*player;
    const char* file;
};
inline constexpr std::array<SoundClip, 4> kSoundClips = {{
    {Cue::Right, &TForm1::media_certo, "certa.wav"},
    {Cue::Wrong, &TForm1::media_errado, "erro.wav"},
    {Cue::Applause, &TForm1::media_aplausos, "aplausos5.wav"},
    {Cue::Booing, &TForm1::media_vaia, "vaia2.wav"},
}};

// The figure's parts and what a listener hears them called. Indexed by the part; a reset shows
// them in this order.
struct FigurePicture {
    FigurePart part;
    QLabel* TForm1::*picture;
    const char16_t* name;
};
inline constexpr std::array<FigurePicture, 6> kFigure = {{
    {FigurePart::cabeca, &TForm1::cabeca, u"Cabeça"},
    {FigurePart::corpo, &TForm1::corpo, u"Corpo"},
    {FigurePart::brae, &TForm1::brae, u"Braço esquerdo"},
    {FigurePart::brad, &TForm1::brad, u"Braço direito"},
    {FigurePart::pere, &TForm1::pere, u"Perna esquerda"},
    {FigurePart::perd, &TForm1::perd, u"Perna direita"},
}};

namespace detail {
template <typename Table, typename Key>
constexpr bool indexedBy(const Table& table, Key Table::value_type::*key) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (static_cast<std::size_t>(table[i].*key) != i) {
            return false;
        }
    }
    return true;
}
constexpr bool followsTheRules() {
    for (std::size_t i = 0; i < kLetterBoard.size(); ++i) {
        if (kLetterBoard[i].letter != kBoardLetters[i]) {
            return false;
        }
    }
    return kLetterBoard.size() == kBoardLetters.size();
}
} // namespace detail
static_assert(detail::indexedBy(kSoundClips, &SoundClip::cue));
static_assert(detail::indexedBy(kFigure, &FigurePicture::part));
static_assert(detail::followsTheRules());

} // namespace forca
