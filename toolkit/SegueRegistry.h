#pragma once

#include <QString>

#include <functional>

class UIViewController;

enum class UIStoryboardSegueStyle { Push, Modal };

// The segues of the layouts: from a source screen class, by identifier, to a new destination.
namespace SegueRegistry {

using DestinationFactory = std::function<UIViewController*()>;

void registerSegue(const QString& sourceClass, const QString& identifier,
                   DestinationFactory makeDestination,
                   UIStoryboardSegueStyle style = UIStoryboardSegueStyle::Push);
// A new destination, or null when no such segue is registered.
UIViewController* makeDestination(const QString& sourceClass, const QString& identifier);
UIStoryboardSegueStyle style(const QString& sourceClass, const QString& identifier);

} // namespace SegueRegistry
