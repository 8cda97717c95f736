#pragma once

#include <QList>
#include <QObject>
#include <QString>

// An alert with a title, a message and one button that closes it. show() returns at once; the
// alert stays over the window until its button is tapped. Alerts shown while others show stack,
// the newest on top.
class UIAlertView {
public:
    // The delegate is accepted for the form's sake: the one button only closes the alert.
    UIAlertView(const QString& title, const QString& message, QObject* delegate,
                const QString& cancelButtonTitle);
    UIAlertView(const QString& title, const QString& message, const QString& cancelButtonTitle);

    void show() const;

    const QString& title() const { return _title; }
    const QString& message() const { return _message; }
    const QString& cancelButtonTitle() const { return _buttonTitle; }

    struct Showing {
        QString title;
        QString message;
        QString buttonTitle;
    };
    // The alerts on screen, the oldest first.
    static QList<Showing> showingAlerts();
    // Taps the button of the newest alert whose button has that title (as the driver would);
    // false when none shows.
    static bool closeNewest(const QString& buttonTitle = QStringLiteral("OK"));

private:
    QString _title;
    QString _message;
    QString _buttonTitle;
};
