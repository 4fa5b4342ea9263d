// SPDX-License-Identifier: MIT
// Where the banner's page may go, and what a person's clicks on the strip send to the player's
// browser: plain rules the strip asks, apart from the engine.
#pragma once

#include <QPointF>
#include <QUrl>

#include <chrono>

namespace forca {

// Scheme, host and port: what a page's address is compared by.
QUrl originOf(const QUrl& url);

// Whether the page itself may go to `url`. It never sees a person's click, so a link followed in
// it is its own script's doing and goes nowhere; any other trip of its top frame stays within the
// banner's origin; its frames go where they like.
bool mayNavigate(const QUrl& url, const QUrl& bannerOrigin, bool mainFrame, bool linkClicked);

// What a person's clicks on the strip open: the link the engine's own hit test found under the
// pointer when the button was let go, as a browser's status bar shows it, and nothing the page
// does after. One address per click gesture: a double or triple click is one gesture, each press
// following the last release within the desktop's double-click time and distance.
class ClickedLink {
  public:
    using Clock = std::chrono::steady_clock;
    struct DoubleClick {
        std::chrono::milliseconds interval;
        int distance;
    };

    explicit ClickedLink(DoubleClick doubleClick) : doubleClick_(doubleClick) {}

    // The engine's report of the link under the pointer (empty: none). The report for where a
    // button was let go may come just after the release, from the engine's other processes: then
    // it is what that click opens.
    QUrl hovered(const QUrl& link, Clock::time_point now);
    // The pointer moved, no button held: a report from now on is about somewhere else.
    void moved(QPointF at);
    void pressed(QPointF at, Clock::time_point now);
    // What this release opens, if anything.
    QUrl released(QPointF at, Clock::time_point now);
    // A fresh page.
    void forget();

  private:
    DoubleClick doubleClick_;
    QUrl link_;
    QPointF releasedAt_;
    Clock::time_point releasedWhen_{};
    bool released_ = false;
    bool opened_ = false;   // by this gesture
    bool awaiting_ = false; // the engine's report for the last release
};

} // namespace forca
