// SPDX-License-Identifier: MIT
#include "LinkPolicy.h"

namespace forca {

QUrl originOf(const QUrl& url) {
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                        QUrl::RemoveUserInfo);
}

bool mayNavigate(const QUrl& url, const QUrl& bannerOrigin, bool mainFrame, bool linkClicked) {
    // Only `url` is reduced here, so `bannerOrigin` must already have been through originOf().
    return !linkClicked && (!mainFrame || originOf(url) == bannerOrigin);
}

QUrl ClickedLink::hovered(const QUrl& link) {
    link_ = link;
    answered_ = true;
    // An empty report also settles a waiting release, which then opens nothing.
    return waiting_ ? decide() : QUrl();
}

QUrl ClickedLink::moved(QPointF at, Clock::time_point now) {
    // A repeated position must not discard the report already received or push the deadline back.
    if (at == pointer_) {
        return {};
    }
    pointer_ = at;
    movedWhen_ = now;
    answered_ = false;
    // The engine had the time since the move before the release to answer it; a report from now
    // on may be about where the pointer went.
    return waiting_ ? decide() : QUrl();
}

void ClickedLink::pressed(QPointF at, Clock::time_point now) {
    const bool sameGesture = released_ && now - releasedWhen_ <= doubleClick_.interval &&
                             (at - releasedAt_).manhattanLength() <= doubleClick_.distance;
    // Within the same gesture opened_ stays set, so the second release of a double click opens
    // nothing more.
    if (!sameGesture) {
        opened_ = false;
    }
}

QUrl ClickedLink::released(QPointF at, Clock::time_point now) {
    released_ = true;
    releasedAt_ = at;
    releasedWhen_ = now;
    if (opened_ || waiting_) {
        return {};
    }
    // With a 400 ms interval and a move at 1000, a release at 1100 without a report waits until
    // 1400; one at 1400 decides at once.
    if (answered_ || now - movedWhen_ >= doubleClick_.interval) {
        return decide();
    }
    waiting_ = true;
    return {};
}

std::optional<ClickedLink::Clock::time_point> ClickedLink::waitingUntil() const {
    if (!waiting_) {
        return std::nullopt;
    }
    return movedWhen_ + doubleClick_.interval;
}

QUrl ClickedLink::expired(Clock::time_point now) {
    return waiting_ && now >= movedWhen_ + doubleClick_.interval ? decide() : QUrl();
}

QUrl ClickedLink::decide() {
    waiting_ = false;
    if (opened_ || link_.isEmpty()) {
        return {};
    }
    // Set only when a link is handed out, so a release over no link leaves the gesture free to
    // open one.
    opened_ = true;
    return link_;
}

// Drops any waiting release and the old link, keeping only the double-click settings.
void ClickedLink::forget() {
    *this = ClickedLink(doubleClick_);
}

} // namespace forca
