#pragma once

#include <QByteArray>
#include <QString>

// The bytes of a request body as ASCII text; every character that ASCII lacks becomes '?'.
QByteArray toLossyAscii(const QString& text);

// One value escaped by the application/x-www-form-urlencoded rules: a space becomes "+", every
// byte other than an ASCII letter, digit, "*", "-", "." or "_" becomes "%XX" (upper case), so
// "&", "=", "+" and "%" reach the service unchanged.
QByteArray formEncode(const QByteArray& value);

// "loennr=%@&password=%@" with both values reduced to ASCII and form-encoded.
QByteArray signInBody(const QString& username, const QString& password);
