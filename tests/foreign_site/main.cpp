// A web site of someone else's on this machine: `foreign_site PORT` listens on the loopback
// address, on any free port for 0, and answers every request with the same page, whose title is
// "foreign". It prints "listening PORT" once it does, and runs until it is killed.

#include <httplib.h>

#include <cstdio>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    httplib::Server server;
    server.Get(".*", [](const httplib::Request &, httplib::Response &response) {
        response.set_content("<!DOCTYPE html><title>foreign</title><p>Not yours.", "text/html");
    });
    int port = std::stoi(argv[1]);
    if (port == 0)
        port = server.bind_to_any_port("127.0.0.1");
    else if (!server.bind_to_port("127.0.0.1", port))
        port = -1;
    if (port < 0)
        return 1;
    std::printf("listening %d\n", port);
    std::fflush(stdout);
    return server.listen_after_bind() ? 0 : 1;
}
