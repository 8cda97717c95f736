#pragma once

struct sqlite3;

// Replaces SQLite's LIKE on this connection by one that compares by full Unicode case folding,
// so that "ø" finds "København" (the built-in folds ASCII letters only). Registers like(pattern,
// value) and like(pattern, value, escape); the pattern is folded once per query, not per row.
// Returns whether both were registered.
bool registerUnicodeLike(sqlite3* connection);
