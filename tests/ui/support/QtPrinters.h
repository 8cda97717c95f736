/*
 * Prints Qt strings and lists in quotes for GoogleTest, which finds PrintTo through the argument's
 * namespace, here the global one.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

// Failure messages show Qt texts as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& texts, std::ostream* out) {
    *out << '{';
    for (qsizetype index = 0; index < texts.size(); ++index) {
        *out << (index ? ", " : "") << '"' << texts.at(index).toStdString() << '"';
    }
    *out << '}';
}
