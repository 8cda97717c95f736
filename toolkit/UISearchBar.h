#pragma once

#include "UIView.h"

#include <memory>

class UIButton;
class UISearchBarDelegate;
class UITextField;

// A bar with a rounded search field and, when asked for, the cancel button "Annuller". The field is
// an ordinary text field, so the bar raises the keyboard a text field raises; Return is the
// Search key.
class UISearchBar : public UIView {
    Q_OBJECT
public:
    explicit UISearchBar(const CGRect& frame = {});
    ~UISearchBar() override;

    QString text() const;
    void setText(const QString& text);
    QString placeholder() const;
    void setPlaceholder(const QString& placeholder);

    UISearchBarDelegate* delegate() const { return _delegate; }
    void setDelegate(UISearchBarDelegate* delegate) { _delegate = delegate; }

    bool showsCancelButton() const { return _showsCancelButton; }
    void setShowsCancelButton(bool shows, bool animated = false);

    bool isFirstResponder() const;
    bool becomeFirstResponder();
    bool resignFirstResponder();

    UITextField* textField() const { return _field; }
    // Null while the bar shows no cancel button.
    UIButton* cancelButton() const;

protected:
    void drawRect(const CGRect& rect) override;
    // The whole drawn field, the magnifier included, begins the editing.
    void mousePressEvent(QMouseEvent* event) override;
    void layoutSubviews() override;

private:
    class FieldDelegate;
    CGRect fieldRect() const;

    UITextField* _field;
    UIButton* _cancel;
    std::unique_ptr<FieldDelegate> _fieldDelegate;
    UISearchBarDelegate* _delegate = nullptr;
    bool _showsCancelButton = false;
};
