#include "Layouts.h"

#include "UIScreen.h"
#include "UIView.h"
#include "UIWindow.h"

#include <QHash>

namespace {
QHash<QString, ViewLayout>& views() {
    static QHash<QString, ViewLayout> layouts;
    return layouts;
}
QHash<QString, WindowLayout>& windows() {
    static QHash<QString, WindowLayout> layouts;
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
