#include "Unit1.h"

#include "Application.h"
#include "BannerHost.h"
#include "Label.h"
#include "SoundModule.h"
#include "WordList.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <stdexcept>

namespace forca {

namespace {
[[noreturn]] void refuse(const QString& message) {
    throw std::runtime_error(message.toStdString());
}
} // namespace

FormSettings defaultSettings(const QString& soundDir, const QString& bannerModule,
                             const QString& soundModule) {
    FormSettings s;
    s.seed = static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count());
    s.soundDir = soundDir;
    s.bannerPage = QUrl(QStringLiteral(FORCA_BANNER_ORIGIN "/publicidadeline.html"));
    s.site = QUrl(QStringLiteral(FORCA_SITE_URL));
    s.bannerModule = bannerModule;
    auto sound = std::make_shared<SoundModule>(soundModule);
    s.makePlayer = [sound] { return sound->makePlayer(); };
    s.afterFirstFrame = [sound] { sound->load(); };
    s.openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    return s;
}

TForm1::TForm1(FormSettings settings, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      settings_(std::move(settings)), generator_(settings_.seed), game_(*this) {
    setWindowTitle(QStringLiteral("Forca da Zubeca"));
    setFixedSize(768, 618);
    move(309, 225);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Light));
    setPalette(palette);
    setAutoFillBackground(true);

    CreateControls();
    media_certo = settings_.makePlayer();
    media_errado = settings_.makePlayer();
    media_aplausos = settings_.makePlayer();
    media_vaia = settings_.makePlayer();

    const auto handle = [this](auto* control, auto signal, auto handler) {
        connect(control, signal, this, [handler] { Application::dispatch(handler); });
    };
    handle(Button1, &QPushButton::clicked, [this] { Button1Click(Button1); });
    handle(Button2, &QPushButton::clicked, [this] { Button2Click(Button2); });
    handle(Label9, &Label::clicked, [this] { Label9Click(Label9); });
    for (Label* letter : letters) {
        handle(letter, &Label::clicked, [this, letter] { LetterClick(letter); });
    }

    FormCreate(this);
    Edit1->setFocus();
}

TForm1::~TForm1() {
    FormDestroy(this);
}

void TForm1::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!bannerRequested_) {
        bannerRequested_ = true;
        if (settings_.afterFirstFrame) {
            QTimer::singleShot(0, this, settings_.afterFirstFrame);
        }
        // A moment after the window is on screen: the browser must never hold up the game.
        QTimer::singleShot(std::chrono::milliseconds(400), this, &TForm1::loadBanner);
    }
}

void TForm1::loadBanner() {
    WebBrowser1->load(settings_.bannerModule, settings_.openUrl);
}

void TForm1::FormCreate(QObject*) {
    WebBrowser1->navigate(settings_.bannerPage);
    Button1->setEnabled(true);
    game_.Reset();
    Label3->setText({});
    Edit1->show();
    Edit2->setEnabled(true);
    Edit1->clear();
    Edit2->clear();
    Label1->show();
    DesativaLabels();
    const QDir sounds(settings_.soundDir);
    media_certo->open(sounds.filePath(QStringLiteral("certa.wav")));
    media_errado->open(sounds.filePath(QStringLiteral("erro.wav")));
    media_aplausos->open(sounds.filePath(QStringLiteral("aplausos5.wav")));
    media_vaia->open(sounds.filePath(QStringLiteral("vaia2.wav")));
    for (QLabel* part : {cabeca, corpo, brae, brad, pere, perd}) {
        part->show();
    }
    Label8->setText({});
    Label3->show();
    Label5->setText({});
    Label6->setText({});
    Label7->hide();
    Label4->hide();
}

void TForm1::FormDestroy(QObject*) {
    for (auto* player : {&media_certo, &media_errado, &media_aplausos, &media_vaia}) {
        if (*player) {
            (*player)->close();
        }
    }
}

void TForm1::Button1Click(QObject*) {
    // Checked before anything changes, so a refused start leaves the window as it was.
    if (!Edit1->text().isEmpty()) {
        if (!isPlayable(Edit1->text().toStdU16String())) {
            Edit1->setFocus();
            Edit1->selectAll();
            refuse(kWordUnplayable);
        }
        if (Edit2->text().isEmpty()) {
            Edit2->setFocus();
            refuse(kHintMissing);
        }
    }
    Button1->setEnabled(false);
    AtivaLabels();
    if (Edit1->text().isEmpty()) {
        Edit1->setText(QString::fromStdU16String(Palvraaleatoria(generator_)));
        Edit2->setText(kFixedHint);
    }
    Edit1->hide();
    Label1->hide();
    Edit2->setEnabled(false);
    game_.Start(Edit1->text().toStdU16String());
}

void TForm1::Button2Click(QObject*) {
    FormCreate(this);
}

void TForm1::Label9Click(QObject* Sender) {
    if (qobject_cast<QLabel*>(Sender)) {
        settings_.openUrl(settings_.site);
    }
}

void TForm1::LetterClick(Label* letter) {
    const char16_t key = letter->text().at(0).unicode();
    game_.Verifica(key);
    letter->setEnabled(false);
}

void TForm1::AtivaLabels() {
    for (Label* label : labels) {
        label->setEnabled(true);
    }
}

void TForm1::DesativaLabels() {
    for (Label* label : labels) {
        label->setEnabled(false);
    }
}

} // namespace forca
