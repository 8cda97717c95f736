#include "UIAlertView.h"

#include "Accessibility.h"
#include "AlertOverlay.h"
#include "UIApplication.h"
#include "UIButton.h"
#include "UIWindow.h"

UIAlertView::UIAlertView(const QString& title, const QString& message, QObject*,
                         const QString& cancelButtonTitle)
    : UIAlertView(title, message, cancelButtonTitle) {}

UIAlertView::UIAlertView(const QString& title, const QString& message,
                         const QString& cancelButtonTitle)
    : _title(title), _message(message), _buttonTitle(cancelButtonTitle) {}

void UIAlertView::show() const {
    auto* overlay = new AlertOverlay(_title, _message, _buttonTitle);
    auto* application = UIApplication::sharedApplication();
    UIWindow* window = application ? application->keyWindow() : nullptr;
    if (window) {
        overlay->setParent(window);
        overlay->setFrame(window->bounds());
    }
    overlay->show();
    Accessibility::alertDidShow(overlay);
    overlay->raise();
}

QList<UIAlertView::Showing> UIAlertView::showingAlerts() {
    QList<Showing> alerts;
    for (AlertOverlay* overlay : AlertOverlay::showing()) {
        alerts.append({overlay->title(), overlay->message(),
                       overlay->button()->titleForState(UIControlStateNormal)});
    }
    return alerts;
}

bool UIAlertView::closeNewest(const QString& buttonTitle) {
    const QList<AlertOverlay*> overlays = AlertOverlay::showing();
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
        if ((*it)->button()->titleForState(UIControlStateNormal) == buttonTitle) {
            (*it)->close();
            return true;
        }
    }
    return false;
}
