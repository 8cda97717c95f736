#include "SegueRegistry.h"

#include <QHash>

namespace {
struct Entry {
    SegueRegistry::DestinationFactory makeDestination;
    UIStoryboardSegueStyle style;
};

QHash<QString, Entry>& entries() {
    static QHash<QString, Entry> registered;
    return registered;
}

QString key(const QString& sourceClass, const QString& identifier) {
    return sourceClass + QLatin1Char('\n') + identifier;
}
} // namespace

namespace SegueRegistry {

void registerSegue(const QString& sourceClass, const QString& identifier,
                   DestinationFactory makeDestination, UIStoryboardSegueStyle style) {
    entries().insert(key(sourceClass, identifier), {std::move(makeDestination), style});
}

UIViewController* makeDestination(const QString& sourceClass, const QString& identifier) {
    const auto found = entries().constFind(key(sourceClass, identifier));
    if (found == entries().constEnd() || !found->makeDestination) {
        return nullptr;
    }
    return found->makeDestination();
}

UIStoryboardSegueStyle style(const QString& sourceClass, const QString& identifier) {
    const auto found = entries().constFind(key(sourceClass, identifier));
    return found == entries().constEnd() ? UIStoryboardSegueStyle::Push : found->style;
}

} // namespace SegueRegistry
