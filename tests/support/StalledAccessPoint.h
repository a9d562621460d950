#pragma once
// A receiver's access point that never accepts, on loopback, for tests of
// connects that hang.

#include <QFile>
#include <QHostAddress>
#include <QTcpSocket>

#include <memory>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lmk {

// An access point that does not answer: a loopback listener whose accept
// queue is full, so that further connects hang without a reply. With no
// fillers, the first connect still succeeds and the ones after it hang.
class StalledAccessPoint {
  public:
    explicit StalledAccessPoint(int fillers = 3) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 ||
            ::listen(m_fd, 0) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&a), &len) != 0)
            return;
        m_port = ntohs(a.sin_port);
        // Fill the queue: these complete their handshake and are never accepted.
        for (int i = 0; i < fillers; ++i) {
            auto *s = new QTcpSocket;
            s->connectToHost(QHostAddress::LocalHost, m_port);
            s->waitForConnected(200);
            m_fillers.emplace_back(s);
        }
    }
    ~StalledAccessPoint() {
        m_fillers.clear();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    quint16 port() const { return m_port; }
    // A connect to this access point hangs now: a socket of this machine
    // waits in SYN-SENT for its answer (Linux's /proc/net/tcp).
    bool connectHanging() const {
        QFile table(QStringLiteral("/proc/net/tcp"));
        if (m_port == 0 || !table.open(QIODevice::ReadOnly))
            return false;
        const QByteArray to = ':' + QByteArray::number(m_port, 16).toUpper().rightJustified(4, '0');
        for (const QByteArray &line : table.readAll().split('\n')) {
            const QList<QByteArray> f = line.simplified().split(' ');
            if (f.size() > 3 && f[2].endsWith(to) && f[3] == "02")
                return true;
        }
        return false;
    }

  private:
    int m_fd = -1;
    quint16 m_port = 0;
    std::vector<std::unique_ptr<QTcpSocket>> m_fillers;
};

} // namespace lmk
