#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QObject;
class UIView;
class UIViewController;
class UIWindow;

// Layouts are C++ builder functions registered by name: a screen's layout makes the view tree of
// its view controller and fills its outlets; a window layout makes a whole window with its root.
using ViewLayout = std::function<UIView*(UIViewController* owner)>;
using WindowLayout = std::function<std::unique_ptr<UIWindow>()>;
// A nib layout makes a set of top-level objects (a table cell with its outlets filled, say).
using NibLayout = std::function<QList<QObject*>(QObject* owner)>;

namespace Layouts {

void registerView(const QString& name, ViewLayout layout);
void registerWindow(const QString& name, WindowLayout layout);
bool hasView(const QString& name);
void registerNib(const QString& name, NibLayout layout);

// The top-level objects of the nib layout of that name, built anew on each call; none, and a log
// line, when no layout has that name. The caller keeps an object by giving it a parent (a table
// does so for the cell it is handed) or by taking it out of its holder with setParent(nullptr);
// what nobody keeps is released on the next turn of the main loop.
QList<QObject*> loadNibNamed(const QString& name, QObject* owner);

// A plain view (or window) and a log line when no layout has that name.
UIView* buildView(const QString& name, UIViewController* owner);
std::unique_ptr<UIWindow> buildWindow(const QString& name);

} // namespace Layouts
