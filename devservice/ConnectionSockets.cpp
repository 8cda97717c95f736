/*
 * Finds sockets by going through the process's own descriptor table and asking the kernel for the
 * two ends of each one. Nothing is remembered between calls, so a call acts on the sockets open at
 * that moment.
 */
#include "ConnectionSockets.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>
#include <vector>

namespace {

std::optional<int> portOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) {
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    }
    if (address.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    }
    return std::nullopt;
}

} // namespace

int shutDownConnections(int localPort, std::optional<int> remotePort) {
    // The numbers are collected before any socket is touched. The folder's own descriptor is among
    // them, but it is closed by then.
    std::vector<int> descriptors;
    if (DIR* folder = opendir("/proc/self/fd")) {
        while (const dirent* entry = readdir(folder)) {
            char* end = nullptr;
            const long fd = std::strtol(entry->d_name, &end, 10);
            // Skips "." and "..", from which strtol reads no digits.
            if (end != entry->d_name && *end == '\0') {
                descriptors.push_back(static_cast<int>(fd));
            }
        }
        closedir(folder);
    }
    int count = 0;
    for (const int fd : descriptors) {
        sockaddr_storage local{};
        sockaddr_storage peer{};
        socklen_t localSize = sizeof(local);
        socklen_t peerSize = sizeof(peer);
        // Files and pipes fail getsockname and a listening socket fails getpeername, so only
        // connected sockets get past here.
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 ||
            getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) {
            continue;
        }
        if (portOf(local) != localPort || (remotePort && portOf(peer) != *remotePort)) {
            continue;
        }
        if (shutdown(fd, SHUT_RDWR) == 0) {
            ++count;
        }
    }
    return count;
}
