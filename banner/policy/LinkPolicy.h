// SPDX-License-Identifier: MIT
// Where the banner's page may go, and what a person's clicks on the strip send to the player's
// browser: plain rules the strip asks, apart from the engine.
#pragma once

#include <QPointF>
#include <QUrl>

#include <chrono>
#include <optional>

namespace forca {

// Scheme, host and port: what a page's address is compared by.
QUrl originOf(const QUrl& url);

// Whether the page itself may go to `url`. It never sees a person's click, so a link followed in
// it is its own script's doing and goes nowhere; any other trip of its top frame stays within the
// banner's origin; its frames go where they like.
bool mayNavigate(const QUrl& url, const QUrl& bannerOrigin, bool mainFrame, bool linkClicked);

// What a person's clicks on the strip open: the link the engine's own hit test found under the
// pointer where the button was let go, as a browser's status bar shows it, and nothing the page
// does after. One address per click gesture: a double or triple click is one gesture, each press
// following the last release within the desktop's double-click time and distance.
//
// The engine reports only changes, from its other processes, a moment after the pointer moved:
// when the pointer moved just before the release and no report has come since, the release waits
// for one. The first report then is the answer; if none comes, the pointer is still over what was
// reported last, which is taken once the pointer moves again or the double-click time after the
// last move has passed.
class ClickedLink {
  public:
    using Clock = std::chrono::steady_clock;
    struct DoubleClick {
        std::chrono::milliseconds interval;
        int distance;
    };

    explicit ClickedLink(DoubleClick doubleClick) : doubleClick_(doubleClick) {}

    // Each returns what to open now, if anything.
    // The engine's report of the link under the pointer (empty: none).
    QUrl hovered(const QUrl& link);
    // The pointer is over the page at `at`, no button held.
    QUrl moved(QPointF at, Clock::time_point now);
    void pressed(QPointF at, Clock::time_point now);
    QUrl released(QPointF at, Clock::time_point now);
    // While a release waits for the engine, when it stops waiting; then expired() decides.
    std::optional<Clock::time_point> waitingUntil() const;
    QUrl expired(Clock::time_point now);
    // A fresh page.
    void forget();

  private:
    QUrl decide();

    DoubleClick doubleClick_;
    QUrl link_;
    QPointF pointer_{-1, -1};
    Clock::time_point movedWhen_{};
    bool answered_ = false; // a report came since the pointer last moved
    QPointF releasedAt_;
    Clock::time_point releasedWhen_{};
    bool released_ = false;
    bool opened_ = false; // by this gesture
    bool waiting_ = false;
};

} // namespace forca
