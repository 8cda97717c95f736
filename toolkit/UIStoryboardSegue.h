#pragma once

#include <QString>

class UIViewController;

// The move from one screen to another, as prepareForSegue sees it.
class UIStoryboardSegue {
public:
    UIStoryboardSegue(const QString& identifier, UIViewController* source,
                      UIViewController* destination)
        : _identifier(identifier), _source(source), _destination(destination) {}

    const QString& identifier() const { return _identifier; }
    UIViewController* sourceViewController() const { return _source; }
    UIViewController* destinationViewController() const { return _destination; }

private:
    QString _identifier;
    UIViewController* _source;
    UIViewController* _destination;
};
