#pragma once

#include <QString>

#include <functional>
#include <memory>

class UIView;
class UIViewController;
class UIWindow;

// Layouts are C++ builder functions registered by name: a screen's layout makes the view tree of
// its view controller and fills its outlets; a window layout makes a whole window with its root.
using ViewLayout = std::function<UIView*(UIViewController* owner)>;
using WindowLayout = std::function<std::unique_ptr<UIWindow>()>;

namespace Layouts {

void registerView(const QString& name, ViewLayout layout);
void registerWindow(const QString& name, WindowLayout layout);
bool hasView(const QString& name);

// A plain view (or window) and a log line when no layout has that name.
UIView* buildView(const QString& name, UIViewController* owner);
std::unique_ptr<UIWindow> buildWindow(const QString& name);

} // namespace Layouts
