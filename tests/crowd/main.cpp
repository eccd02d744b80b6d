// Many clients of a local server at once, or many ports held, as another program on the machine
// could. One line on standard output says when it is under way, and it ends when its input ends
// or its time is up. One that goes as fast as it can runs at a low priority: where the processors
// are busy, tests beside it go first, and the flood is only thinner. One at a given rate keeps it.
//
//   crowd idle PORT COUNT RATE SECONDS [BYTES]
//                                        opens connections to 127.0.0.1:PORT: RATE a second, or
//                                        for 0 as many as keep COUNT open. Each sends nothing, or
//                                        a request head of BYTES that never ends. Prints
//                                        "open COUNT" once as many are open at once, and
//                                        "opened N" as it ends.
//   crowd pipeline PORT HOST SECONDS     sends a GET for HOST a thousand times to a write, as
//                                        fast as the server takes them, and reads nothing; opens
//                                        the connection again when it is closed. Prints "sending".
//   crowd bind ADDRESS FIRST LAST        binds every port from FIRST to LAST that it can on
//                                        ADDRESS, prints "holding N", and holds them.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t mostOpen = 15000;
// Kept for standard streams and the like.
constexpr rlim_t sparedDescriptors = 64;
constexpr int lowPriority = 10;

void yieldToOthers()
{
    ::setpriority(PRIO_PROCESS, 0, lowPriority);
}

// The limit is raised as far as the account may, as another program could; returns it.
rlim_t raiseDescriptorLimit()
{
    rlimit limit = {};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
    return limit.rlim_cur;
}

// Waits for the connection only where it has something to send at once.
int connectTo(int port, const std::string &first = {})
{
    const int socket =
        ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (first.empty() ? SOCK_NONBLOCK : 0), 0);
    if (socket < 0)
        return -1;
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        && errno != EINPROGRESS) {
        ::close(socket);
        return -1;
    }
    if (!first.empty()) {
        ::send(socket, first.data(), first.size(), MSG_NOSIGNAL);
        ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) | O_NONBLOCK);
    }
    return socket;
}

bool inputEnded()
{
    pollfd input = {STDIN_FILENO, POLLIN, 0};
    char byte;
    return ::poll(&input, 1, 0) > 0 && ::read(STDIN_FILENO, &byte, 1) <= 0;
}

void say(const std::string &line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

int idle(int port, std::size_t count, int rate, int seconds, std::size_t bytes)
{
    std::string first;
    if (bytes > 0) {
        first = "GET / HTTP/1.1\r\nHost: localhost\r\nX-Filler: ";
        first.resize(std::max(bytes, first.size()), 'x');
    }
    if (rate == 0)
        yieldToOthers();
    const std::size_t keptAtMost =
        std::min<std::size_t>(mostOpen, raiseDescriptorLimit() - sparedDescriptors);
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    const auto started = Clock::now();
    std::deque<int> open;
    long opened = 0;
    bool said = false;
    while (Clock::now() < end && !inputEnded()) {
        // Those that the server closed make room for new ones.
        std::vector<pollfd> watched;
        for (const int socket : open)
            watched.push_back({socket, POLLIN, 0});
        ::poll(watched.data(), watched.size(), 0);
        std::deque<int> kept;
        for (const pollfd &entry : watched) {
            char byte;
            if ((entry.revents & (POLLIN | POLLHUP | POLLERR))
                && ::recv(entry.fd, &byte, 1, MSG_DONTWAIT) <= 0 && errno != EAGAIN)
                ::close(entry.fd);
            else
                kept.push_back(entry.fd);
        }
        open.swap(kept);

        const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
        const long due =
            rate == 0 ? opened + long(count - std::min(count, open.size())) : long(elapsed * rate);
        while (opened < due) {
            // Where its own descriptors run short, its oldest make way.
            if (open.size() >= keptAtMost) {
                ::close(open.front());
                open.pop_front();
            }
            const int socket = connectTo(port, first);
            if (socket < 0)
                break;
            open.push_back(socket);
            ++opened;
        }
        if (!said && open.size() >= count) {
            say("open " + std::to_string(open.size()));
            said = true;
        }
        ::usleep(5000);
    }
    say("opened " + std::to_string(opened));
    return 0;
}

int pipeline(int port, const std::string &host, int seconds)
{
    yieldToOthers();
    std::string requests;
    for (int index = 0; index < 1000; ++index)
        requests += "GET /share/panel_views.js HTTP/1.1\r\nHost: " + host + "\r\n\r\n";
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    int socket = -1;
    bool said = false;
    while (Clock::now() < end && !inputEnded()) {
        if (socket < 0)
            socket = connectTo(port);
        pollfd entry = {socket, POLLOUT, 0};
        if (socket < 0 || ::poll(&entry, 1, 100) <= 0)
            continue;
        if (::send(socket, requests.data(), requests.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0
            && errno != EAGAIN) {
            ::close(socket);
            socket = -1;
        } else if (!said) {
            say("sending");
            said = true;
        }
    }
    return 0;
}

int bindAll(const std::string &text, int first, int last)
{
    raiseDescriptorLimit();
    const bool isV6 = text.find(':') != std::string::npos;
    int held = 0;
    for (int port = first; port <= last; ++port) {
        const int socket = ::socket(isV6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (socket < 0)
            break;
        sockaddr_storage storage = {};
        socklen_t size;
        if (isV6) {
            auto *address = reinterpret_cast<sockaddr_in6 *>(&storage);
            address->sin6_family = AF_INET6;
            address->sin6_port = htons(port);
            ::inet_pton(AF_INET6, text.c_str(), &address->sin6_addr);
            size = sizeof *address;
        } else {
            auto *address = reinterpret_cast<sockaddr_in *>(&storage);
            address->sin_family = AF_INET;
            address->sin_port = htons(port);
            ::inet_pton(AF_INET, text.c_str(), &address->sin_addr);
            size = sizeof *address;
        }
        if (::bind(socket, reinterpret_cast<sockaddr *>(&storage), size) == 0)
            ++held;
        else
            ::close(socket);
    }
    say("holding " + std::to_string(held));
    char byte;
    while (::read(STDIN_FILENO, &byte, 1) > 0) {}
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if ((arguments.size() == 5 || arguments.size() == 6) && arguments[0] == "idle")
        return idle(std::stoi(arguments[1]), std::stoul(arguments[2]), std::stoi(arguments[3]),
                    std::stoi(arguments[4]), arguments.size() == 6 ? std::stoul(arguments[5]) : 0);
    if (arguments.size() == 4 && arguments[0] == "pipeline")
        return pipeline(std::stoi(arguments[1]), arguments[2], std::stoi(arguments[3]));
    if (arguments.size() == 4 && arguments[0] == "bind")
        return bindAll(arguments[1], std::stoi(arguments[2]), std::stoi(arguments[3]));
    std::fprintf(stderr, "crowd: unknown arguments\n");
    return 2;
}
