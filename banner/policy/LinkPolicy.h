// SPDX-License-Identifier: MIT
// Where the banner's page may go, and what leaves it for the player's browser: plain rules the
// strip asks, apart from the engine.
#pragma once

#include <QUrl>

#include <chrono>

namespace forca {

// Scheme, host and port: what a page's address is compared by.
QUrl originOf(const QUrl& url);

// One click, one address: a person's click lets through the first address asked for soon after
// it, and nothing after that.
class OneClick {
  public:
    using Clock = std::chrono::steady_clock;
    // Long enough for the strip to find the link under the pointer and the engine to turn it into
    // a request on a crowded machine, short enough that nothing asked long after a click counts.
    static constexpr std::chrono::milliseconds kLife{3000};

    void clicked(Clock::time_point now) { until_ = now + kLife; }
    void forget() { until_ = {}; }
    // True once per click, while it is fresh.
    bool take(Clock::time_point now);

  private:
    Clock::time_point until_{};
};

struct NavigationVerdict {
    bool go = false;   // the page itself goes there
    bool open = false; // the address goes to the player's browser
};

// A followed link goes to the player's browser (once per click) and never into the strip; any
// other trip of the page's own stays within the banner's origin; its frames go where they like.
NavigationVerdict mayNavigate(const QUrl& url, const QUrl& bannerOrigin, bool mainFrame,
                              bool linkClicked, OneClick& click, OneClick::Clock::time_point now);

} // namespace forca
