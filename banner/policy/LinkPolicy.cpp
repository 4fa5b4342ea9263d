// SPDX-License-Identifier: MIT
#include "LinkPolicy.h"

namespace forca {

QUrl originOf(const QUrl& url) {
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                        QUrl::RemoveUserInfo);
}

bool OneClick::take(Clock::time_point now) {
    const bool fresh = now < until_;
    until_ = {};
    return fresh;
}

NavigationVerdict mayNavigate(const QUrl& url, const QUrl& bannerOrigin, bool mainFrame,
                              bool linkClicked, OneClick& click, OneClick::Clock::time_point now) {
    if (linkClicked) {
        return {false, click.take(now)};
    }
    return {!mainFrame || originOf(url) == bannerOrigin, false};
}

} // namespace forca
