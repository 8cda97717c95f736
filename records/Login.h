#pragma once

#include <QString>

// The credentials of one sign-in attempt; nothing stores it.
class Login {
public:
    const QString& username() const { return _username; }
    void setUsername(const QString& username) { _username = username; }

    const QString& password() const { return _password; }
    void setPassword(const QString& password) { _password = password; }

private:
    QString _username;
    QString _password;
};
