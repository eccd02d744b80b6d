// A web site of someone else's on this machine: `foreign_site PORT [ADDRESS]` listens on the
// address, 127.0.0.1 unless given, on any free port for 0, and answers every request with the same
// page, whose title is "foreign". It prints "listening PORT" once it does, then "asked PATH" for
// each request, and runs until it is killed; where it cannot listen, it prints "cannot listen" and
// ends with 1.

#include <httplib.h>

#include <cstdio>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 2 && argc != 3)
        return 2;
    const std::string address = argc == 3 ? argv[2] : "127.0.0.1";
    httplib::Server server;
    // As one who means to take the port would, also where it has just been closed.
    server.set_socket_options([](int socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        setsockopt(socket, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes);
    });
    server.Get(".*", [](const httplib::Request &request, httplib::Response &response) {
        std::printf("asked %s\n", request.path.c_str());
        std::fflush(stdout);
        response.set_content("<!DOCTYPE html><title>foreign</title><p>Not yours.", "text/html");
    });
    int port = std::stoi(argv[1]);
    if (port == 0)
        port = server.bind_to_any_port(address);
    else if (!server.bind_to_port(address, port))
        port = -1;
    if (port < 0) {
        std::printf("cannot listen\n");
        return 1;
    }
    std::printf("listening %d\n", port);
    std::fflush(stdout);
    return server.listen_after_bind() ? 0 : 1;
}
