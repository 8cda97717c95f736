#include "Layouts.h"

#include "UIScreen.h"
#include "UIView.h"
#include "UIWindow.h"

#include <QHash>
#include <QWidget>

namespace {
QHash<QString, ViewLayout>& views() {
    static QHash<QString, ViewLayout> layouts;
    return layouts;
}
QHash<QString, WindowLayout>& windows() {
    static QHash<QString, WindowLayout> layouts;
    return layouts;
}
QHash<QString, NibLayout>& nibs() {
    static QHash<QString, NibLayout> layouts;
    return layouts;
}
} // namespace

namespace Layouts {

void registerView(const QString& name, ViewLayout layout) {
    views().insert(name, std::move(layout));
}

void registerWindow(const QString& name, WindowLayout layout) {
    windows().insert(name, std::move(layout));
}

bool hasView(const QString& name) {
    return views().contains(name);
}

void registerNib(const QString& name, NibLayout layout) {
    nibs().insert(name, std::move(layout));
}

QList<QObject*> loadNibNamed(const QString& name, QObject* owner) {
    const auto found = nibs().constFind(name);
    if (found == nibs().constEnd()) {
        qWarning("Layouts: no nib layout named %s", qUtf8Printable(name));
        return {};
    }
    const QList<QObject*> objects = (*found)(owner);
    // The holder keeps what the caller leaves, until the main loop turns.
    auto* holder = new QWidget;
    for (QObject* object : objects) {
        if (object && !object->parent()) {
            if (auto* widget = qobject_cast<QWidget*>(object)) {
                widget->setParent(holder);
            } else {
                object->setParent(holder);
            }
        }
    }
    holder->deleteLater();
    return objects;
}

UIView* buildView(const QString& name, UIViewController* owner) {
    const auto found = views().constFind(name);
    if (found != views().constEnd()) {
        if (UIView* view = (*found)(owner)) {
            return view;
        }
    }
    qWarning("Layouts: no view layout named %s", qUtf8Printable(name));
    const CGRect frame = UIScreen::mainScreen().applicationFrame();
    return new UIView({0, 0, frame.width, frame.height});
}

std::unique_ptr<UIWindow> buildWindow(const QString& name) {
    const auto found = windows().constFind(name);
    if (found != windows().constEnd()) {
        if (auto window = (*found)()) {
            return window;
        }
    }
    qWarning("Layouts: no window layout named %s", qUtf8Printable(name));
    return std::make_unique<UIWindow>(UIScreen::mainScreen().bounds());
}

} // namespace Layouts
