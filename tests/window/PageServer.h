// A tiny web server on 127.0.0.1 that serves the advertising page and counts its requests.
#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>

namespace forca::testing {

// Answers HTTP requests on the loopback interface: the one known page gets a small document with a
// title and a link, anything else a 404. The constructor starts listening, each new socket is tied
// to answer(), and every answer closes its connection. Slots run in the thread's event loop, so
// requests are served only while that loop turns.
class PageServer : public QObject {
  public:
    static constexpr const char* kTitle = "Publicidade de teste";

    PageServer() {
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket] { answer(socket); });
            }
        });
        // Port 0 lets the system pick a free one, which origin() then reads back.
        server_.listen(QHostAddress::LocalHost, 0);
    }

    QUrl origin() const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()));
    }
    QUrl page() const {
        return QUrl(origin().toString() + QStringLiteral("/publicidadeline.html"));
    }
    int pageRequests() const { return pageRequests_; }
    // Once closed, the server reports port 0, so take the addresses before calling this.
    void stop() { server_.close(); }

  private:
    void answer(QTcpSocket* socket) {
        const QByteArray request = socket->readAll();
        QByteArray body, status = "404 Not Found";
        // The closing space makes the path match whole: with a query string added, it is a 404 and
        // is not counted.
        if (request.startsWith("GET /publicidadeline.html ")) {
            ++pageRequests_;
            status = "200 OK";
            body = QByteArray("<!doctype html><html><head><meta charset=utf-8><title>") + kTitle +
                   "</title></head><body><a id=l href='https://www.example.com/oferta'>oferta</a>"
                   "</body></html>";
        }
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/html\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer server_;
    int pageRequests_ = 0;
};

} // namespace forca::testing
