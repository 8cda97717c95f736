#pragma once

#include <QString>

class UIPickerView;

// Where a picker gets its wheels and their rows.
class UIPickerViewDataSource {
public:
    virtual ~UIPickerViewDataSource() = default;

    virtual int numberOfComponentsInPickerView(UIPickerView* picker) = 0;
    virtual int numberOfRowsInComponent(UIPickerView* picker, int component) = 0;
};

// What a picker asks for its rows' texts, and tells when a wheel settles on a row.
class UIPickerViewDelegate {
public:
    virtual ~UIPickerViewDelegate() = default;

    virtual QString titleForRow(UIPickerView*, int, int) { return {}; }
    // A wheel the user moved came to rest on another row (never for selectRow).
    virtual void didSelectRow(UIPickerView*, int, int) {}
};
