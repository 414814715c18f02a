/*
 * Serves one fixed body over plain sockets so that tests can fetch from a real HTTP address
 * without a network. The constructor binds and listens, then starts a thread that answers clients
 * one at a time; the destructor sets a flag, joins the thread and closes the socket. The flag and
 * the counter are atomic because both threads use them.
 */
#pragma once
// A one-document HTTP server on 127.0.0.1 for tests.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

// A one-document HTTP server on 127.0.0.1, for as long as it lives. Each connection gets the
// document; the thread gives up waiting after a few seconds so that no test can hang on it.
class LoopbackServer {
public:
    explicit LoopbackServer(std::string body) : body_(std::move(body)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        // On failure no thread is started and the port stays 0, which callers can test. Listening
        // begins before the thread does, so a client may connect as soon as the constructor
        // returns.
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 4) != 0) return;
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        // The thread uses the socket and the body, so it is joined before the socket closes.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/remote_config.json"; }
    int port() const { return port_; }
    int served() const { return served_; }

private:
    void Serve() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (!stop_ && std::chrono::steady_clock::now() < until) {
            pollfd p{fd_, POLLIN, 0};
            // The short wait lets the loop notice stop_ within about 50 ms when idle.
            if (::poll(&p, 1, 50) <= 0) continue;
            int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) continue;
            std::string request;
            char buf[1024];
            // Reads up to the blank line that ends the request headers; what was asked for is
            // ignored. Closing with unread data could reset the connection and lose the reply. A
            // silent client is given up on after a second.
            while (request.find("\r\n\r\n") == std::string::npos) {
                pollfd c{client, POLLIN, 0};
                if (::poll(&c, 1, 1000) <= 0) break;
                ssize_t n = ::recv(client, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, static_cast<size_t>(n));
            }
            const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                                      std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
            ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(client);
            ++served_;
        }
    }
    std::string body_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> served_{0};
    std::thread thread_;
};

