#pragma once

#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// Name/value pairs of an application/x-www-form-urlencoded body, in the order they came.
using FormFields = QList<QPair<QString, QString>>;

// One name or value: "+" is a space and %XX a byte; the bytes are UTF-8. None when an escape is
// not "%" and two hexadecimal digits or the bytes are not UTF-8.
std::optional<QString> decodeFormComponent(QByteArrayView component);

// The whole body, split at "&" and each pair at its first "="; a pair without "=" has an empty
// value and empty pairs are skipped. None when any component is not form-encoded.
std::optional<FormFields> decodeForm(QByteArrayView body);

// The first value of `name`, or none when the form lacks it.
std::optional<QString> formValue(const FormFields& fields, QStringView name);
