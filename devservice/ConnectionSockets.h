#pragma once

#include <optional>

// The HTTP library hands a handler no socket, so the service finds a connection's socket by its
// ports among the process's open files. Shutting a socket down (rather than closing it) leaves
// the descriptor to the library, which closes it when its next read or write fails.

// Shuts down the connections accepted on `localPort`; only the one from `remotePort` when given.
// Returns how many were shut down.
int shutDownConnections(int localPort, std::optional<int> remotePort = std::nullopt);
