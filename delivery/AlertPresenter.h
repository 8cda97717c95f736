#pragma once

#include <QString>

#include <memory>

// Shows an alert: a title, a message and the one button "OK" that only closes it. Whoever
// started a request shows what its outcome means through one: the sign-in and reporting screens
// through the installed presenter (see Installed), the report sender through its own.
class AlertPresenter {
public:
    AlertPresenter() = default;
    // A copy is another presenter with a life of its own.
    AlertPresenter(const AlertPresenter&) : AlertPresenter() {}
    AlertPresenter& operator=(const AlertPresenter&) { return *this; }
    virtual ~AlertPresenter() = default;

    virtual void showAlert(const QString& title, const QString& message) = 0;

    // Lives exactly as long as the presenter, for whoever holds it without owning it.
    std::weak_ptr<const void> lifetimeToken() const { return _token; }

    // Shows the alert through the newest installed presenter; without one, the log has it on
    // one line.
    static void showInstalled(const QString& title, const QString& message);

private:
    std::shared_ptr<const void> _token = std::make_shared<char>(0);
};
