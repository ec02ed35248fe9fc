/*
 * Runs a server program as a child process on a loopback port chosen once, in the constructor, so
 * that a restart answers at the same address. Start forks, then polls with Listens until a
 * connection succeeds, the child ends or the time is up. Kill ends the child and reaps it. They
 * share `process`, which is above zero while a child is held and -1 otherwise; Start returns early
 * in the first case, Kill in the second.
 */
#include "lab/ServerProcess.h"

#include "engine/core/Fault.h"
#include "engine/core/Format.h"

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

// A sanitized server takes a few seconds to open its database and listen.
constexpr auto kLongestStart = std::chrono::seconds(30);

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Binding to port 0 makes the system pick an unused port, which getsockname then reads back. The
// socket is closed so that the server itself can bind the number.
int FreePort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    if (socket < 0 || bind(socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        Fail("no free port for the server");
    close(socket);
    return ntohs(address.sin_port);
}

}

ServerProcess::ServerProcess(std::string program, std::string database)
    : program(std::move(program)), database(std::move(database)), port(FreePort()) {
    Start();
}

ServerProcess::~ServerProcess() { Kill(); }

std::string ServerProcess::Address() const { return Format("ws://127.0.0.1:{0}", port); }

bool ServerProcess::Listens() const {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Loopback(port);
    const bool listens = connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(socket);
    return listens;
}

void ServerProcess::Start() {
    if (IsRunning()) return;
    const std::string portText = std::to_string(port);
    const pid_t game = getpid();
    process = fork();
    if (process < 0) Fail("the server cannot be started");
    if (process == 0) {
        // It goes with the game that started it, also when that game crashes or is killed.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The death signal covers a parent that dies after the prctl. One that died between the
        // fork and the prctl shows here, as the child then has another parent.
        if (getppid() != game) std::_Exit(127);
        // Its log is the operator's, not the run's.
        freopen("/dev/null", "w", stdout);
        execl(program.c_str(), program.c_str(), "--database", database.c_str(), "--port", portText.c_str(),
              static_cast<char*>(nullptr));
        // Reached when execl fails; the wait loop in the parent then sees the child end.
        std::_Exit(127);
    }
    for (const auto end = std::chrono::steady_clock::now() + kLongestStart; !Listens();) {
        int status = 0;
        // WNOHANG keeps the poll from blocking while the child lives. The status is the raw one
        // from waitpid: exit code 127 prints as 32512, which is 127 * 256.
        if (waitpid(process, &status, WNOHANG) == process) {
            // The child is reaped by now and its id may be reused, so Kill must not signal it.
            process = -1;
            Fail("{0} ended at its start, with status {1}", program, status);
        }
        if (std::chrono::steady_clock::now() > end) Fail("{0} did not listen on port {1}", program, port);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void ServerProcess::Kill() {
    if (!IsRunning()) return;
    ::kill(process, SIGKILL);
    // Without this wait the killed child would stay a zombie.
    waitpid(process, nullptr, 0);
    process = -1;
}
