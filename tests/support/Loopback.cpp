// Plain loopback sockets for tests.
#include "tests/support/Loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace support {

namespace {

// Port 0 asks the system for a free port when the address is bound.
sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

std::string urlOf(int port) { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

}   // namespace

LoopbackListener::LoopbackListener(int backlog) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    // After the bind, getsockname overwrites the 0 in the address with the port really given.
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd_, backlog) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd_);
        // Back to -1, so that ok() is false and the destructor does not close the descriptor
        // again.
        fd_ = -1;
        return;
    }
    port_ = ntohs(address.sin_port);
}

LoopbackListener::~LoopbackListener() {
    if (fd_ >= 0) ::close(fd_);
}

std::string LoopbackListener::url() const { return ok() ? urlOf(port_) : ""; }

// A timeout and a poll error both give -1. The caller owns the returned descriptor and has to
// close it.
int LoopbackListener::accept(int timeoutMs) const {
    pollfd wait{fd_, POLLIN, 0};
    if (fd_ < 0 || ::poll(&wait, 1, timeoutMs) <= 0) return -1;
    return ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
}

// The listener gets a free port from the system, and the inner block closes it before the address
// is handed out. If no port could be had, the result is empty.
std::string closedPortUrl() {
    int port = 0;
    {
        LoopbackListener taken(1);
        port = taken.port();
    }
    return port ? urlOf(port) : "";
}

std::string rawExchange(int port, const std::string& bytes, int waitMs) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return "";
    // Split into seconds and microseconds: 2500 ms become 2 s and 500000 us. The limit applies to
    // each receive.
    timeval timeout{waitMs / 1000, (waitMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    sockaddr_in address = loopback(port);
    // Stays empty when the connection fails, which statusOf() reads as 0.
    std::string answer;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        ::shutdown(fd, SHUT_WR);
        char buffer[4096];
        ssize_t n;
        while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) answer.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return answer;
}

long statusOf(const std::string& rawAnswer) {
    // In "HTTP/1.1 200 OK" the code starts at offset 9 and ends at 12, hence the least length. The
    // number parser stops at the space after it.
    if (rawAnswer.rfind("HTTP/1.", 0) != 0 || rawAnswer.size() < 12) return 0;
    return std::atol(rawAnswer.c_str() + 9);
}

}   // namespace support
