#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

// A named message with an optional sender object and user information.
class NSNotification {
public:
    explicit NSNotification(const QString& name, QObject* object = nullptr,
                            const QVariantMap& userInfo = {})
        : _name(name), _object(object), _userInfo(userInfo) {}

    static NSNotification notificationWithName(const QString& name, QObject* object = nullptr) {
        return NSNotification(name, object);
    }

    const QString& name() const { return _name; }
    QObject* object() const { return _object; }
    const QVariantMap& userInfo() const { return _userInfo; }

private:
    QString _name;
    QPointer<QObject> _object;
    QVariantMap _userInfo;
};
