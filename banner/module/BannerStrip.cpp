// SPDX-License-Identifier: MIT
#include "BannerStrip.h"

#include "Log.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickView>
#include <QStyleHints>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineCookieStore>
#include <QtWebEngineQuick/QQuickWebEngineProfile>

#include <chrono>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace forca {

namespace {
// The engine keeps a page's storage in the game's own process, and lets a page use storage only
// where cookies are allowed: no cookies, so no IndexedDB, caches or service workers either. Even
// refused, it makes folders for them: in a scratch folder, never in the player's home.
void refuseStorage(QObject* page, const QString& scratch) {
    auto* profile =
        qobject_cast<QQuickWebEngineProfile*>(page->property("profile").value<QObject*>());
    if (profile) {
        profile->setPersistentStoragePath(scratch);
        profile->setCachePath(scratch);
        profile->cookieStore()->setCookieFilter([](const auto&) { return false; });
    }
}

// What the desktop takes for one gesture.
ClickedLink::DoubleClick doubleClick() {
    const QStyleHints* hints = QGuiApplication::styleHints();
    return {std::chrono::milliseconds(hints->mouseDoubleClickInterval()),
            hints->mouseDoubleClickDistance()};
}
} // namespace

BannerStrip::BannerStrip(BannerClient& client, QWidget* parent)
    : QWidget(parent), client_(client), clicked_(doubleClick()), watch_(this) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The engine's own teardown can take seconds on a busy machine, and a game ended by a signal
    // is ended for good if it takes too long.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { scratch_.remove(); });
    connect(&watch_, &RendererWatch::runaway, this, &BannerStrip::pageGone);
    decision_.setSingleShot(true);
    decision_.setTimerType(Qt::PreciseTimer); // never early
    connect(&decision_, &QTimer::timeout, this,
            [this] { open(clicked_.expired(ClickedLink::Clock::now())); });
}

void BannerStrip::navigate(const QUrl& address) {
    // A new view every time: the old page goes with its processes, whatever it was doing, and
    // cannot hold the new one back with an unload handler or a busy renderer.
    dropPage();
    origin_ = originOf(address);
    clicked_.forget();
    decision_.stop();
    opening_.clear();

    view_ = new QQuickView;
    // A click on the strip leaves the keyboard where it was, with the game's focused control.
    view_->setFlag(Qt::WindowDoesNotAcceptFocus);
    view_->setResizeMode(QQuickView::SizeRootObjectToView);
    view_->setInitialProperties({{QStringLiteral("strip"), QVariant::fromValue<QObject*>(this)}});
    // Without a way to draw, Qt Quick would end the process; the strip goes empty instead.
    connect(view_, &QQuickWindow::sceneGraphError, this, [this](auto, const QString& why) {
        static bool told = false;
        if (!std::exchange(told, true)) {
            qCWarning(lcBanner, "a publicidade não pode ser desenhada aqui (%s)",
                      qUtf8Printable(why));
        }
        pageGone();
    });
    view_->setSource(QUrl(QStringLiteral("qrc:/forca/Banner.qml")));
    view_->installEventFilter(this);
    container_ = QWidget::createWindowContainer(view_, this);
    container_->setFocusPolicy(Qt::NoFocus);
    layout()->addWidget(container_);
    if (QQuickItem* page = view_->rootObject()) {
        refuseStorage(page, scratch_.path());
        page->setProperty("audioMuted", muted_);
        if (zoom_ != 1) {
            page->setProperty("zoomFactor", zoom_);
        }
        // Taken here rather than in the page's own handler, which would run script on the game's
        // thread for every line a page logs; the engine would log them itself if no one took them.
        const QMetaObject* meta = page->metaObject();
        for (int i = 0; i < meta->methodCount(); ++i) {
            if (meta->method(i).name() == "javaScriptConsoleMessage") {
                QObject::connect(page, meta->method(i), this,
                                 metaObject()->method(metaObject()->indexOfSlot("ignore()")));
            }
        }
        // The only other signal of the page the strip hears, straight from the engine.
        connect(page, SIGNAL(linkHovered(QUrl)), this, SLOT(hovered(QUrl)));
        page->setProperty("url", address);
        // The engine names the page's renderer once it has started it, and says so to no one.
        watch_.restart([page = QPointer<QQuickItem>(page)] {
            return page ? page->property("renderProcessPid").toLongLong() : 0;
        });
    }
}

void BannerStrip::setMuted(bool muted) {
    muted_ = muted;
    if (QQuickItem* page = container_ ? view_->rootObject() : nullptr) {
        page->setProperty("audioMuted", muted_);
    }
}

void BannerStrip::setZoom(qreal factor) {
    zoom_ = factor;
    if (QQuickItem* page = container_ ? view_->rootObject() : nullptr) {
        page->setProperty("zoomFactor", zoom_);
    }
}

void BannerStrip::dropPage() {
    if (container_) {
        // Later, not now: the page may be the one calling.
        container_->hide();
        container_->deleteLater();
        container_ = nullptr;
        view_ = nullptr;
        watch_.stop();
        // What the engine held for the page in the game's process goes back to the system.
        QTimer::singleShot(0, this, [] {
#ifdef __GLIBC__
            malloc_trim(0);
#endif
        });
    }
}

bool BannerStrip::eventFilter(QObject* watched, QEvent* event) {
    const auto now = ClickedLink::Clock::now();
    switch (event->type()) {
    // The page gets no press of any button: a click would let it copy or select over what the
    // player holds in another program, and a middle click would paste the player's selection
    // into it. The strip opens the link the engine found under the pointer itself.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (const auto* mouse = static_cast<QMouseEvent*>(event);
            mouse->button() == Qt::LeftButton) {
            clicked_.pressed(mouse->position(), now);
        }
        return true;
    case QEvent::MouseButtonRelease:
        if (const auto* mouse = static_cast<QMouseEvent*>(event);
            mouse->button() == Qt::LeftButton) {
            heardAClick();
            open(clicked_.released(mouse->position(), now));
            if (const auto until = clicked_.waitingUntil()) {
                decision_.start(std::chrono::ceil<std::chrono::milliseconds>(*until - now));
            }
        }
        return true;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    // A drag with a button held would select in the page.
    case QEvent::MouseMove:
        if (const auto* mouse = static_cast<QMouseEvent*>(event);
            mouse->buttons() == Qt::NoButton) {
            if (!handingOver_) {
                open(clicked_.moved(mouse->position(), now));
            }
            return false;
        }
        return true;
    // The engine looks under the pointer only once it has moved over the page, and Qt Quick hands
    // the page the first move over its window as the pointer's entry: a pointer that jumped onto
    // the strip and clicked at once, or that rests where a new page came, would be over no link.
    // Once the entry is through, the page is handed the pointer's place as a move.
    case QEvent::Enter:
        QMetaObject::invokeMethod(
            this,
            [this, view = QPointer<QQuickView>(view_),
             at = static_cast<QEnterEvent*>(event)->position()] {
                if (view && view == view_) {
                    handOverPointer(at);
                }
            },
            Qt::QueuedConnection);
        break;
    // The strip takes no keys: a banner needs none, and a copy key would hand the page the
    // player's clipboard.
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        return true;
    // Nor drops: a file dropped on the strip would be the page's to read, a link its way out.
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        event->ignore();
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void BannerStrip::handOverPointer(QPointF at) {
    // From a pixel aside, so that the pointer's own place comes as a move.
    const QPointF aside(at.x() >= 1 ? -1 : 1, 0);
    handingOver_ = true;
    for (const QPointF place : {at + aside, at}) {
        QMouseEvent move(QEvent::MouseMove, place, place, view_->mapToGlobal(place), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view_, &move);
    }
    handingOver_ = false;
}

void BannerStrip::hovered(const QUrl& link) {
    open(clicked_.hovered(link));
}

void BannerStrip::open(const QUrl& link) {
    QQuickItem* page = container_ ? view_->rootObject() : nullptr;
    if (!link.isEmpty() && page) {
        opening_ = link;
        QMetaObject::invokeMethod(page, "focusedLink", Q_ARG(QVariant, ++asked_));
    }
}

// When the pointer is over no link, the engine reports the one the page's focus is on: the page's
// choice, not the player's, so it is not opened. Nor is a link while a frame from another site
// holds the focus, where the two cannot be told apart.
void BannerStrip::focused(int asked, const QString& link) {
    if (asked != asked_ || opening_.isEmpty()) {
        return;
    }
    const QUrl opening = std::exchange(opening_, QUrl());
    if (link != QLatin1String("*") && QUrl(link) != opening) {
        client_.openLink(opening);
    }
}

void BannerStrip::heardAClick() {
    // Sound waited for a person's click, which the page will never see itself.
    if (QQuickItem* page = container_ ? view_->rootObject() : nullptr) {
        if (QObject* settings = page->property("settings").value<QObject*>()) {
            settings->setProperty("playbackRequiresUserGesture", false);
        }
    }
}

bool BannerStrip::mayNavigate(const QUrl& url, bool mainFrame, bool linkClicked) {
    return forca::mayNavigate(url, origin_, mainFrame, linkClicked);
}

void BannerStrip::loaded(bool ok, const QUrl& url) {
    watch_.settled();
    // A refused trip elsewhere leaves the page where it was.
    if (ok) {
        client_.showPage(true);
    } else if (originOf(url) == origin_) {
        pageGone();
    }
}

void BannerStrip::stopped(const QString& origin) {
    if (QUrl(origin) == origin_) {
        client_.showPage(true);
    } else {
        pageGone();
    }
}

// An offline player's engine would otherwise keep a page process for an error page no one sees;
// the next "Nova Palavra" asks again.
void BannerStrip::pageGone() {
    dropPage();
    client_.showPage(false);
}

void BannerStrip::ended() {
    pageGone();
}

} // namespace forca
