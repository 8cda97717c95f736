#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

enum UIBarButtonItemStyle {
    UIBarButtonItemStylePlain = 0,
    UIBarButtonItemStyleBordered = 1,
    UIBarButtonItemStyleDone = 2,
};

enum UIBarButtonSystemItem {
    UIBarButtonSystemItemFlexibleSpace = 5,
};

// A button of a toolbar: a title, enabled or not, and one target/action. The flexible space item
// only takes up the room left over.
class UIBarButtonItem : public QObject {
    Q_OBJECT
public:
    UIBarButtonItem(const QString& title, UIBarButtonItemStyle style);
    explicit UIBarButtonItem(UIBarButtonSystemItem systemItem);

    // The action runs only while its target lives; the sender is this item.
    template <class T, class Receiver>
    void setAction(T* target, void (Receiver::*action)(QObject*)) {
        setAction(target, [target, action](QObject* sender) { (target->*action)(sender); });
    }
    template <class T, class Receiver> void setAction(T* target, void (Receiver::*action)()) {
        setAction(target, [target, action](QObject*) { (target->*action)(); });
    }
    void setAction(QObject* target, std::function<void(QObject* sender)> action);

    const QString& title() const { return _title; }
    void setTitle(const QString& title);
    bool isEnabled() const { return _enabled; }
    void setEnabled(bool enabled);
    UIBarButtonItemStyle style() const { return _style; }
    bool isFlexibleSpace() const { return _flexible; }
    int tag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

    // Sends the action, as a tap on an enabled item does.
    void trigger();

signals:
    void changed();

private:
    QString _title;
    UIBarButtonItemStyle _style = UIBarButtonItemStylePlain;
    bool _flexible = false;
    bool _enabled = true;
    int _tag = 0;
    QPointer<QObject> _target;
    std::function<void(QObject*)> _action;
};
