#pragma once

#include <QHashFunctions>

// A row of a table: its section and its row within the section.
class NSIndexPath {
public:
    NSIndexPath() = default;
    static NSIndexPath indexPathForRow(int row, int section) { return NSIndexPath(row, section); }

    int row() const { return _row; }
    int section() const { return _section; }
    bool operator==(const NSIndexPath&) const = default;

private:
    NSIndexPath(int row, int section) : _row(row), _section(section) {}

    int _row = 0;
    int _section = 0;
};

inline size_t qHash(const NSIndexPath& path, size_t seed = 0) {
    return qHashMulti(seed, path.section(), path.row());
}
