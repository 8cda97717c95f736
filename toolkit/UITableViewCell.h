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

enum UITableViewCellAccessoryType {
    UITableViewCellAccessoryNone = 0,
    UITableViewCellAccessoryDisclosureIndicator = 1,
    UITableViewCellAccessoryDetailDisclosureButton = 2,
    UITableViewCellAccessoryCheckmark = 3,
};

enum UITableViewCellSelectionStyle {
    UITableViewCellSelectionStyleNone = 0,
    UITableViewCellSelectionStyleBlue = 1,
    UITableViewCellSelectionStyleGray = 2,
};

// A row of a table: an image at the left, a title line (and in the subtitle style a detail line
// under it), and an accessory view (or a drawn accessory: checkmark, disclosure) at the right end.
// Without a reuse identifier a cell is never reused (the empty text is an identifier like any
// other). In editing mode the content moves right of a red delete control; the delete button
// "Slet" shows at the right end when the table reveals it.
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

    // Drawn at the right end when the cell has no accessory view.
    UITableViewCellAccessoryType accessoryType() const { return _accessoryType; }
    void setAccessoryType(UITableViewCellAccessoryType type);

    UITableViewCellSelectionStyle selectionStyle() const { return _selectionStyle; }
    void setSelectionStyle(UITableViewCellSelectionStyle style) { _selectionStyle = style; }
    bool isSelected() const { return _selected; }
    virtual void setSelected(bool selected, bool animated);
    bool isHighlighted() const { return _highlighted; }
    virtual void setHighlighted(bool highlighted, bool animated);

    // The table sets it for the rows that can be deleted while it is in editing mode.
    bool isEditing() const { return _editing; }
    virtual void setEditing(bool editing, bool animated);
    bool showsDeleteConfirmation() const;
    // The delete button, shown while the table reveals it; null until first shown.
    UIView* deleteConfirmationButton() const;
    // The editing mode's red delete control; null until first shown.
    UIView* deleteControl() const { return _editingControl; }
    // Where the editing mode's delete control lies, in the cell; empty when not shown.
    CGRect deleteControlRect() const;

    // Called before the table hands the cell out again: the base clears the accessory type, the
    // selection and the highlight, so that no row shows another row's marks.
    virtual void prepareForReuse();

protected:
    void drawRect(const CGRect& rect) override;
    void layoutSubviews() override;

private:
    friend class UITableView;
    void setDeleteConfirmationShown(bool shown);
    void raiseDecorations();
    void showSelection();

    UITableViewCellStyle _style;
    std::optional<QString> _reuseIdentifier;
    UIView* _contentView;
    UIImageView* _imageView;
    UILabel* _textLabel;
    UILabel* _detailTextLabel = nullptr;
    QPointer<UIView> _accessoryView;
    UITableViewCellSelectionStyle _selectionStyle = UITableViewCellSelectionStyleBlue;
    UITableViewCellAccessoryType _accessoryType = UITableViewCellAccessoryNone;
    UIView* _accessoryMark = nullptr; // draws the accessory type
    UIView* _editingControl = nullptr;
    QPointer<UIView> _deleteButton;
    // The labels' own colours while the selection shows them white.
    QList<std::pair<QPointer<UILabel>, UIColor>> _labelColors;
    bool _selected = false;
    bool _highlighted = false;
    bool _editing = false;
};
