#include "AppLayouts.h"

// The toolkit's layout registry; its header shares this folder's header name.
#include <Layouts.h>

#include "LoginViewController.h"
#include "UIActivityIndicatorView.h"
#include "UIButton.h"
#include "UIImage.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UIScreen.h"
#include "UITextField.h"
#include "Utils.h"

namespace {

UILabel* makeLabel(const CGRect& frame, const QString& text, const UIFont& font,
                   const UIColor& color) {
    auto* label = new UILabel(frame);
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(NSTextAlignmentCenter);
    return label;
}

UITextField* makeField(const CGRect& frame, const QString& identifier, const QString& placeholder) {
    auto* field = new UITextField(frame);
    field->setAccessibilityIdentifier(identifier);
    field->setPlaceholder(placeholder);
    field->setBorderStyle(UITextBorderStyleRoundedRect);
    field->setBackgroundColor(UIColor::whiteColor());
    field->setFont(UIFont::systemFontOfSize(17));
    return field;
}

// The sign-in screen on the company's dark blue: the brand, the two fields, the button with the
// activity indicator in it and the status line, all above the keyboards (which cover the view
// from y 244), and the version at the foot. Each control's 44-point touch area ends where the
// next one's begins: the fields at 64 and 108, the button at 152, the status line at 196.
UIView* buildLoginView(UIViewController* owner) {
    auto* screen = qobject_cast<LoginViewController*>(owner);
    const CGRect frame = UIScreen::mainScreen().applicationFrame();
    // The screen gives the view its background colour when it loads.
    auto* view = new UIView({0, 0, frame.width, frame.height});

    const UIColor white = UIColor::whiteColor();
    const UIColor pale = Utils::colorWithHexString(QStringLiteral("A9B8D0"));

    auto* logo = new UIImageView(UIImage::imageNamed(QStringLiteral("signInLogo.argb")));
    logo->setFrame({30, 14, 44, 44});
    logo->setContentMode(UIViewContentModeScaleAspectFit);
    logo->setAccessibilityLabel(QStringLiteral("Tolva"));
    view->addSubview(logo);
    UILabel* title = makeLabel({86, 12, 204, 30}, QStringLiteral("Tolva Valdor"),
                               UIFont::boldSystemFontOfSize(26), white);
    title->setTextAlignment(NSTextAlignmentLeft);
    view->addSubview(title);
    UILabel* subtitle = makeLabel({86, 40, 204, 20}, QStringLiteral("Prisindberetning"),
                                  UIFont::systemFontOfSize(17), pale);
    subtitle->setTextAlignment(NSTextAlignmentLeft);
    view->addSubview(subtitle);

    UITextField* txtLogin = makeField({30, 67, 260, 38}, QStringLiteral("txtLogin"),
                                      QStringLiteral("Medarbejdernummer"));
    txtLogin->setKeyboardType(UIKeyboardTypeNumberPad);
    view->addSubview(txtLogin);

    UITextField* txtPassword =
        makeField({30, 111, 260, 38}, QStringLiteral("txtPassword"), QStringLiteral("Adgangskode"));
    txtPassword->setSecureTextEntry(true);
    // The text keyboard's return key reads "Log ind" and signs in.
    txtPassword->setReturnKeyType(UIReturnKeyGo);
    view->addSubview(txtPassword);

    auto* btnLogin = new UIButton(UIButtonTypeCustom, {30, 153, 260, 42});
    btnLogin->setAccessibilityIdentifier(QStringLiteral("btnLogin"));
    // The yellow of the company's logo.
    btnLogin->setBackgroundColor(Utils::colorWithHexString(QStringLiteral("F5C400")));
    btnLogin->setTitle(QStringLiteral("Log ind"), UIControlStateNormal);
    btnLogin->setTitleColor(Utils::colorWithHexString(QStringLiteral("03142f")),
                            UIControlStateNormal);
    btnLogin->setTitleColor(Utils::colorWithHexString(QStringLiteral("5A5A5A")),
                            UIControlStateHighlighted);
    btnLogin->setTitleFont(UIFont::boldSystemFontOfSize(18));
    view->addSubview(btnLogin);

    // Grey on the yellow of the button, at its right end.
    auto* actLoginActivity = new UIActivityIndicatorView(UIActivityIndicatorViewStyleGray);
    actLoginActivity->setAccessibilityIdentifier(QStringLiteral("actLoginActivity"));
    actLoginActivity->setFrame({258, 164, 20, 20});
    view->addSubview(actLoginActivity);

    // The status line sits on a plain button, so that a tap on it clears it.
    auto* btnLoginStatus = new UIButton(UIButtonTypeCustom, {20, 204, 280, 28});
    btnLoginStatus->setAccessibilityIdentifier(QStringLiteral("btnLoginStatus"));
    auto* lblLoginStatus = makeLabel({0, 0, 280, 28}, QString(), UIFont::boldSystemFontOfSize(18),
                                     Utils::colorWithHexString(QStringLiteral("FF6B6B")));
    lblLoginStatus->setAccessibilityIdentifier(QStringLiteral("lblLoginStatus"));
    btnLoginStatus->addSubview(lblLoginStatus);
    view->addSubview(btnLoginStatus);

    auto* lblVersion = makeLabel({20, 430, 280, 20}, QString(), UIFont::systemFontOfSize(12), pale);
    lblVersion->setAccessibilityIdentifier(QStringLiteral("lblVersion"));
    view->addSubview(lblVersion);

    if (screen) {
        screen->setTxtLogin(txtLogin);
        screen->setTxtPassword(txtPassword);
        screen->setBtnLogin(btnLogin);
        screen->setActLoginActivity(actLoginActivity);
        screen->setLblLoginStatus(lblLoginStatus);
        screen->setLblVersion(lblVersion);
        btnLogin->addTarget(screen, &LoginViewController::SendLogin, UIControlEventTouchUpInside);
        txtPassword->addTarget(screen, &LoginViewController::doneButton,
                               UIControlEventEditingDidEndOnExit);
        txtPassword->addTarget(screen, &LoginViewController::SendLogin,
                               UIControlEventEditingDidEndOnExit);
        btnLoginStatus->addTarget(screen, &LoginViewController::ResetLabel,
                                  UIControlEventTouchUpInside);
        for (UITextField* field : {txtLogin, txtPassword}) {
            field->addTarget(screen, &LoginViewController::ResetLabel,
                             UIControlEventEditingDidBegin | UIControlEventEditingChanged);
        }
    }
    return view;
}

} // namespace

void registerLoginLayout() {
    Layouts::registerView(QStringLiteral("LoginViewController"), buildLoginView);
}
