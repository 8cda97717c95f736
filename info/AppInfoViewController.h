#pragma once

#include <UIButton.h>
#include <UILabel.h>
#include <UITextView.h>
#include <UIViewController.h>

#include <QPointer>

// The information screen: a welcome line with the app's version and build above a short text
// for the employee, and a button that closes it. Presented over the reporting screen.
class AppInfoViewController : public UIViewController {
    Q_OBJECT
public:
    explicit AppInfoViewController(const QString& nibName = {});

    void viewDidLoad() override;
    void viewDidUnload() override;
    bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) override;

    void dismissView(QObject* sender);

    UILabel* lblAppVersion() const { return _lblAppVersion; }
    void setLblAppVersion(UILabel* label) { _lblAppVersion = label; }
    UIButton* btnDismiss() const { return _btnDismiss; }
    void setBtnDismiss(UIButton* button) { _btnDismiss = button; }
    UITextView* txtAppInfo() const { return _txtAppInfo; }
    void setTxtAppInfo(UITextView* textView) { _txtAppInfo = textView; }

private:
    QPointer<UILabel> _lblAppVersion;
    QPointer<UIButton> _btnDismiss;
    QPointer<UITextView> _txtAppInfo;
};
