#include "Seed.h"

#include <thread>
#include <vector>

bool seedStore(PriceStore& store, const DemoData& data, QString* error) {
    if (store.isSeeded()) {
        return true;
    }
    // Each hash takes tens of milliseconds by design; hashing them side by side keeps a fresh
    // start quick.
    std::vector<std::optional<PasswordHash>> hashes(static_cast<size_t>(data.employees.size()));
    {
        std::vector<std::jthread> workers;
        for (size_t i = 0; i < hashes.size(); ++i) {
            workers.emplace_back([&hashes, &data, i] {
                hashes[i] = makePasswordHash(data.employees[static_cast<qsizetype>(i)].password);
            });
        }
    }
    QList<PasswordHash> stored;
    for (const std::optional<PasswordHash>& hash : hashes) {
        if (!hash) {
            *error = QStringLiteral("cannot hash a demo password");
            return false;
        }
        stored.append(*hash);
    }
    return store.seed(data, stored, error);
}
