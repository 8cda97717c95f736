#pragma once

#include "NSNotification.h"

#include <functional>
#include <memory>
#include <vector>

// Observers by name. Posting delivers at once, synchronously and in the order of registration,
// to every observer registered when the posting began; one removed (or destroyed) meanwhile by an
// earlier observer is skipped, since it may no longer exist.
class NSNotificationCenter {
public:
    static NSNotificationCenter& defaultCenter();

    // An empty `name` observes every name; `object` (if given) filters on the sender.
    void addObserver(QObject* observer, std::function<void(const NSNotification&)> selector,
                     const QString& name, QObject* object = nullptr);
    template <class T, class Receiver>
    void addObserver(T* observer, void (Receiver::*selector)(const NSNotification&),
                     const QString& name, QObject* object = nullptr) {
        addObserver(
            observer,
            [observer, selector](const NSNotification& note) { (observer->*selector)(note); }, name,
            object);
    }

    // Removes the observer's registrations for `name` (all names when empty) and, when given, for
    // that sender only.
    void removeObserver(QObject* observer, const QString& name = {}, QObject* object = nullptr);

    void postNotification(const NSNotification& notification);
    void postNotificationName(const QString& name, QObject* object = nullptr);

    // How many registrations exist for `name` (all when empty).
    int observerCount(const QString& name = {}) const;

private:
    struct Registration {
        const QObject* identity;
        QPointer<QObject> observer;
        std::function<void(const NSNotification&)> selector;
        QString name;
        QPointer<QObject> object;
        bool filtersObject;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Registration>> _registrations;
};
