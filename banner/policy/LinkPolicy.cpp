// SPDX-License-Identifier: MIT
#include "LinkPolicy.h"

namespace forca {

QUrl originOf(const QUrl& url) {
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                        QUrl::RemoveUserInfo);
}

bool mayNavigate(const QUrl& url, const QUrl& bannerOrigin, bool mainFrame, bool linkClicked) {
    return !linkClicked && (!mainFrame || originOf(url) == bannerOrigin);
}

QUrl ClickedLink::hovered(const QUrl& link, Clock::time_point now) {
    link_ = link;
    if (!awaiting_ || link.isEmpty() || now - releasedWhen_ > doubleClick_.interval) {
        return {};
    }
    awaiting_ = false;
    opened_ = true;
    return link;
}

void ClickedLink::moved(QPointF at) {
    if (at != releasedAt_) {
        awaiting_ = false;
    }
}

void ClickedLink::pressed(QPointF at, Clock::time_point now) {
    const bool sameGesture = released_ && now - releasedWhen_ <= doubleClick_.interval &&
                             (at - releasedAt_).manhattanLength() <= doubleClick_.distance;
    if (!sameGesture) {
        opened_ = false;
    }
    awaiting_ = false;
}

QUrl ClickedLink::released(QPointF at, Clock::time_point now) {
    released_ = true;
    releasedAt_ = at;
    releasedWhen_ = now;
    if (opened_) {
        return {};
    }
    if (link_.isEmpty()) {
        awaiting_ = true;
        return {};
    }
    opened_ = true;
    return link_;
}

void ClickedLink::forget() {
    *this = ClickedLink(doubleClick_);
}

} // namespace forca
