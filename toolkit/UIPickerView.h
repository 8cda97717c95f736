#pragma once

#include "UIView.h"

#include <vector>

class QPainter;
class QRectF;
class UIPickerViewDataSource;
class UIPickerViewDelegate;

// Wheels of rows side by side, each turning behind a selection band across the middle; rows fade
// towards the top and bottom edges. A vertical drag spins the wheel under it; on release it
// settles on the row nearest the band and tells the delegate when that row changed. A tap on a
// row above or below the band turns that row into the band and tells it too. The wheel glides to
// rest while animations are on, and tells the delegate once it rests.
class UIPickerView : public UIView {
    Q_OBJECT
public:
    explicit UIPickerView(const CGRect& frame = {});

    UIPickerViewDataSource* dataSource() const { return _dataSource; }
    void setDataSource(UIPickerViewDataSource* dataSource);
    UIPickerViewDelegate* delegate() const { return _delegate; }
    void setDelegate(UIPickerViewDelegate* delegate);

    static constexpr double rowHeight = 44;

    int numberOfComponents() const { return static_cast<int>(_wheels.size()); }
    int numberOfRowsInComponent(int component) const;
    // The row in the band; -1 for a wheel without rows.
    int selectedRowInComponent(int component) const;
    // Turns the wheel to the row without telling the delegate.
    void selectRow(int row, int component, bool animated);
    // Asks the data source and the delegate again; selections stay where the rows still exist.
    void reloadAllComponents();

    // Where the selection band lies, in the picker.
    CGRect selectionBandRect() const;
    // Where a component's wheel lies, in the picker.
    CGRect rectForComponent(int component) const;

protected:
    void drawRect(const CGRect& rect) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Wheel {
        int rows = 0;
        int selected = -1;
        double offset = 0; // in rows: the row at the band's middle, fractions while turning
        int settling = 0;  // counts the glides to rest; a touch stops the one under way
    };

    void ensureLoaded() const;
    void load() const;
    int componentAt(double x) const;
    void settle(int component, int row);
    QRectF wheelArea(int component) const;
    // The rows of a wheel that fall into `clip`, on the turning cylinder.
    void drawRows(QPainter* painter, int component, const QRectF& clip);

    UIPickerViewDataSource* _dataSource = nullptr;
    UIPickerViewDelegate* _delegate = nullptr;
    mutable std::vector<Wheel> _wheels;
    mutable bool _loaded = false;
    int _dragComponent = -1;
    bool _dragMoved = false;
    double _dragStartY = 0;
    double _dragStartOffset = 0;
};
