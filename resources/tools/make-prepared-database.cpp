// Build-time tool: turns the schema into the prepared database that the app ships.
//
//   make-prepared-database SCHEMA.sql OUTPUT.sqlite3
//
// The database is written to a temporary file beside OUTPUT and renamed into place, so an
// interrupted build never leaves a half-made database behind.

#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return true;
}

bool writeDatabase(const std::string& path, const std::string& schema) {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        char* error = nullptr;
        rc = sqlite3_exec(db, schema.c_str(), nullptr, nullptr, &error);
        if (rc != SQLITE_OK) {
            std::cerr << "make-prepared-database: " << (error ? error : "schema failed") << '\n';
        }
        sqlite3_free(error);
    } else {
        std::cerr << "make-prepared-database: cannot open " << path << ": " << sqlite3_errmsg(db)
                  << '\n';
    }
    return sqlite3_close(db) == SQLITE_OK && rc == SQLITE_OK;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make-prepared-database SCHEMA.sql OUTPUT.sqlite3\n";
        return 2;
    }
    const std::string schemaPath = argv[1];
    const std::string outputPath = argv[2];
    const std::string temporaryPath = outputPath + ".tmp";

    std::string schema;
    if (!readFile(schemaPath, schema)) {
        std::cerr << "make-prepared-database: cannot read " << schemaPath << '\n';
        return 1;
    }
    std::remove(temporaryPath.c_str());
    if (!writeDatabase(temporaryPath, schema)) {
        std::remove(temporaryPath.c_str());
        return 1;
    }
    if (std::rename(temporaryPath.c_str(), outputPath.c_str()) != 0) {
        std::cerr << "make-prepared-database: cannot write " << outputPath << '\n';
        std::remove(temporaryPath.c_str());
        return 1;
    }
    return 0;
}
