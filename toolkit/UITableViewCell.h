#pragma once

#include "UIView.h"

#include <QPointer>

#include <optional>

class UIImageView;
class UILabel;

enum UITableViewCellStyle {
    UITableViewCellStyleDefault = 0,
    UITableViewCellStyleValue1 = 1,
    UITableViewCellStyleValue2 = 2,
    UITableViewCellStyleSubtitle = 3,
};

enum UITableViewCellSelectionStyle {
    UITableViewCellSelectionStyleNone = 0,
    UITableViewCellSelectionStyleBlue = 1,
    UITableViewCellSelectionStyleGray = 2,
};

// A row of a table: an image at the left, a title line (and in the subtitle style a detail line
// under it), and an accessory view at the right end. Without a reuse identifier a cell is never
// reused (the empty text is an identifier like any other).
class UITableViewCell : public UIView {
    Q_OBJECT
public:
    explicit UITableViewCell(UITableViewCellStyle style = UITableViewCellStyleDefault,
                             std::optional<QString> reuseIdentifier = std::nullopt);

    UITableViewCellStyle style() const { return _style; }
    const std::optional<QString>& reuseIdentifier() const { return _reuseIdentifier; }

    UIView* contentView() const { return _contentView; }
    UILabel* textLabel() const { return _textLabel; }
    // Null in the default style, which has no detail line.
    UILabel* detailTextLabel() const { return _detailTextLabel; }
    UIImageView* imageView() const { return _imageView; }

    UIView* accessoryView() const { return _accessoryView; }
    // The cell takes the view; the one it replaces is released.
    void setAccessoryView(UIView* view);

    UITableViewCellSelectionStyle selectionStyle() const { return _selectionStyle; }
    void setSelectionStyle(UITableViewCellSelectionStyle style) { _selectionStyle = style; }

    virtual void prepareForReuse() {}

protected:
    void drawRect(const CGRect& rect) override;
    void layoutSubviews() override;

private:
    UITableViewCellStyle _style;
    std::optional<QString> _reuseIdentifier;
    UIView* _contentView;
    UIImageView* _imageView;
    UILabel* _textLabel;
    UILabel* _detailTextLabel = nullptr;
    QPointer<UIView> _accessoryView;
    UITableViewCellSelectionStyle _selectionStyle = UITableViewCellSelectionStyleBlue;
};
