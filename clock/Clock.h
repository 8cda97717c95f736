#pragma once

#include <QDateTime>

#include <functional>

// The app's one source of wall-clock "now", so that tests can move time instead of waiting.
namespace Clock {

QDateTime now();

// Replaces the source of "now"; an empty function restores the system clock.
void setSource(std::function<QDateTime()> source);

} // namespace Clock
