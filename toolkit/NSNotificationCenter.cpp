#include "NSNotificationCenter.h"

#include <algorithm>

NSNotificationCenter& NSNotificationCenter::defaultCenter() {
    static NSNotificationCenter center;
    return center;
}

void NSNotificationCenter::addObserver(QObject* observer,
                                       std::function<void(const NSNotification&)> selector,
                                       const QString& name, QObject* object) {
    if (!observer || !selector) {
        return;
    }
    _registrations.push_back(std::make_shared<Registration>(
        Registration{observer, observer, std::move(selector), name, object, object != nullptr}));
}

void NSNotificationCenter::removeObserver(QObject* observer, const QString& name, QObject* object) {
    std::erase_if(_registrations, [&](const std::shared_ptr<Registration>& entry) {
        const bool matches = entry->identity == observer &&
                             (name.isEmpty() || entry->name == name) &&
                             (!object || entry->object == object);
        if (matches) {
            entry->removed = true;
        }
        return matches;
    });
}

void NSNotificationCenter::postNotification(const NSNotification& notification) {
    std::erase_if(_registrations,
                  [](const std::shared_ptr<Registration>& entry) { return !entry->observer; });
    const auto snapshot = _registrations;
    for (const std::shared_ptr<Registration>& entry : snapshot) {
        if (entry->removed || !entry->observer) {
            continue;
        }
        if (!entry->name.isEmpty() && entry->name != notification.name()) {
            continue;
        }
        if (entry->filtersObject && entry->object != notification.object()) {
            continue;
        }
        entry->selector(notification);
    }
}

void NSNotificationCenter::postNotificationName(const QString& name, QObject* object) {
    postNotification(NSNotification(name, object));
}

int NSNotificationCenter::observerCount(const QString& name) const {
    return static_cast<int>(
        std::count_if(_registrations.begin(), _registrations.end(), [&](const auto& entry) {
            return entry->observer && (name.isEmpty() || entry->name == name);
        }));
}
