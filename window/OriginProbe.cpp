// SPDX-License-Identifier: MIT
#include "OriginProbe.h"

#include <QCoreApplication>
#include <QPointer>

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <thread>
#include <utility>

namespace forca {

namespace {
// Blocks for as long as the resolver and the connection take: on its own thread.
bool connects(const QByteArray& host, const QByteArray& port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type, getaddrinfo would list each address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.constData(), port.constData(), &hints, &found) != 0) {
        return false;
    }
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, &freeaddrinfo);
    // Tried in the resolver's order until one accepts: an unreachable IPv6 address does not hide a
    // working IPv4 one.
    for (const addrinfo* at = found; at; at = at->ai_next) {
        const int socket = ::socket(at->ai_family, at->ai_socktype | SOCK_CLOEXEC, at->ai_protocol);
        if (socket < 0) {
            continue;
        }
        const bool open = ::connect(socket, at->ai_addr, at->ai_addrlen) == 0;
        ::close(socket);
        if (open) {
            return true;
        }
    }
    return false;
}
QString variable(const QProcessEnvironment& environment, const QString& name) {
    const QString lower = environment.value(name);
    // The lower-case name wins, and one set to nothing counts as unset, so the upper-case one is
    // read.
    return lower.isEmpty() ? environment.value(name.toUpper()) : lower;
}

bool exempt(const QString& host, const QString& noProxy) {
    for (QString entry : noProxy.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        entry = entry.trimmed();
        if (entry == QLatin1String("*")) {
            return true;
        }
        if (entry.startsWith(QLatin1Char('.'))) {
            entry.remove(0, 1);
        }
        if (host.compare(entry, Qt::CaseInsensitive) == 0 ||
            host.endsWith(QLatin1Char('.') + entry, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}
} // namespace

// Returns the proxy to connect to, or the page itself when no proxy is set, no_proxy exempts the
// host or the proxy's value yields no host. The scheme's own variable goes before all_proxy.
QUrl firstHop(const QUrl& page, const QProcessEnvironment& environment) {
    QString proxy = variable(environment, page.scheme() + QLatin1String("_proxy"));
    if (proxy.isEmpty()) {
        proxy = variable(environment, QStringLiteral("all_proxy"));
    }
    if (proxy.isEmpty() || exempt(page.host(), variable(environment, QStringLiteral("no_proxy")))) {
        return page;
    }
    // "host:port" is as common as a full address, and means an http proxy; without a port, a
    // proxy listens on its scheme's own.
    QUrl hop(proxy.contains(QLatin1String("://")) ? proxy : QLatin1String("http://") + proxy);
    if (hop.host().isEmpty()) {
        return page;
    }
    const QString kind = hop.scheme();
    hop.setPort(hop.port(kind == QLatin1String("https")            ? 443
                         : kind.startsWith(QLatin1String("socks")) ? 1080
                                                                   : 80));
    return hop;
}

// One probe runs at a time, and only the newest waiting address is kept: asking A, B, then C
// during A's probe skips B, drops A's result and answers for C.
void OriginProbe::ask(const QUrl& address) {
    if (asking_) {
        next_ = address;
        return;
    }
    start(address);
}

void OriginProbe::start(const QUrl& address) {
    const QString scheme = address.scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        // Nothing on the network to ask: the engine finds out itself.
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT answered(true); }, Qt::QueuedConnection);
        return;
    }
    asking_ = true;
    // Behind a proxy the engine never reaches the origin itself: the proxy is what must answer.
    const QUrl hop = firstHop(address, QProcessEnvironment::systemEnvironment());
    // The resolver takes ASCII names, so an international host goes in its encoded form.
    const QByteArray host = QUrl::toAce(hop.host());
    const QByteArray port =
        QByteArray::number(hop.port(scheme == QLatin1String("https") ? 443 : 80));
    // The thread works on its own copies and only carries the guarded pointer along; detached, it
    // never makes the window wait for a slow connection.
    std::thread([host, port, probe = QPointer<OriginProbe>(this)] {
        const bool reachable = connects(host, port);
        if (QCoreApplication* application = QCoreApplication::instance()) {
            // Posted to the application, as the probe may be gone by then; the pointer is checked
            // and the state touched on the application's thread.
            QMetaObject::invokeMethod(
                application,
                [probe, reachable] {
                    if (!probe) {
                        return;
                    }
                    probe->asking_ = false;
                    if (!probe->next_.isEmpty()) {
                        // Emptied before the restart, or the same address would be probed again
                        // after every answer.
                        probe->start(std::exchange(probe->next_, QUrl()));
                    } else {
                        Q_EMIT probe->answered(reachable);
                    }
                },
                Qt::QueuedConnection);
        }
    }).detach();
}

} // namespace forca
