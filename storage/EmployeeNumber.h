#pragma once

#include <QString>

#include <concepts>

// An employee number as the store binds it: always its text, so that 4711 given as a number and
// "4711" given as text find the same rows.
class EmployeeNumber {
public:
    EmployeeNumber(const QString& text) : _text(text) {}
    EmployeeNumber(const char* text) : _text(QString::fromUtf8(text)) {}
    template <std::integral Number>
    EmployeeNumber(Number number) : _text(QString::number(number)) {}

    const QString& text() const { return _text; }

private:
    QString _text;
};
