#pragma once

#include <QObject>

// The base of objects that take part in the application's chain of events (the delegate).
class UIResponder : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
};
