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
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.constData(), port.constData(), &hints, &found) != 0) {
        return false;
    }
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, &freeaddrinfo);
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
} // namespace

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
    const QByteArray host = QUrl::toAce(address.host());
    const QByteArray port =
        QByteArray::number(address.port(scheme == QLatin1String("https") ? 443 : 80));
    std::thread([host, port, probe = QPointer<OriginProbe>(this)] {
        const bool reachable = connects(host, port);
        if (QCoreApplication* application = QCoreApplication::instance()) {
            QMetaObject::invokeMethod(
                application,
                [probe, reachable] {
                    if (!probe) {
                        return;
                    }
                    probe->asking_ = false;
                    if (!probe->next_.isEmpty()) {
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
