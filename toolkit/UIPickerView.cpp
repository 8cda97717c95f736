#include "UIPickerView.h"

#include "Transition.h"
#include "UIFont.h"
#include "UIPickerViewDataSource.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double sideFrame = 10;
// A drag shorter than this is a tap.
constexpr double tapSlop = 6;
} // namespace

UIPickerView::UIPickerView(const CGRect& frame)
    : UIView(frame.width > 0 ? frame : CGRect{frame.x, frame.y, 320, 216}) {}

void UIPickerView::setDataSource(UIPickerViewDataSource* dataSource) {
    _dataSource = dataSource;
    _loaded = false;
    update();
}

void UIPickerView::setDelegate(UIPickerViewDelegate* delegate) {
    _delegate = delegate;
    update();
}

void UIPickerView::ensureLoaded() const {
    if (!_loaded) {
        load();
    }
}

void UIPickerView::load() const {
    _loaded = true;
    auto* self = const_cast<UIPickerView*>(this);
    const int components =
        _dataSource ? std::max(0, _dataSource->numberOfComponentsInPickerView(self)) : 0;
    _wheels.resize(components);
    for (int component = 0; component < components; ++component) {
        Wheel& wheel = _wheels[component];
        wheel.rows = std::max(0, _dataSource->numberOfRowsInComponent(self, component));
        ++wheel.settling;
        wheel.selected = wheel.rows == 0 ? -1 : std::clamp(wheel.selected, 0, wheel.rows - 1);
        wheel.offset = std::max(0, wheel.selected);
    }
}

void UIPickerView::reloadAllComponents() {
    load();
    update();
}

void UIPickerView::showEvent(QShowEvent*) {
    ensureLoaded();
}

int UIPickerView::numberOfRowsInComponent(int component) const {
    ensureLoaded();
    return component >= 0 && component < numberOfComponents() ? _wheels[component].rows : 0;
}

int UIPickerView::selectedRowInComponent(int component) const {
    ensureLoaded();
    return component >= 0 && component < numberOfComponents() ? _wheels[component].selected : -1;
}

void UIPickerView::selectRow(int row, int component, bool) {
    ensureLoaded();
    if (component < 0 || component >= numberOfComponents() || _wheels[component].rows == 0) {
        return;
    }
    Wheel& wheel = _wheels[component];
    ++wheel.settling;
    wheel.selected = std::clamp(row, 0, wheel.rows - 1);
    wheel.offset = wheel.selected;
    update();
}

CGRect UIPickerView::selectionBandRect() const {
    return {sideFrame - 4, (bounds().height - rowHeight) / 2, bounds().width - 2 * sideFrame + 8,
            rowHeight};
}

CGRect UIPickerView::rectForComponent(int component) const {
    ensureLoaded();
    if (component < 0 || component >= numberOfComponents()) {
        return {};
    }
    const double width = (bounds().width - 2 * sideFrame) / numberOfComponents();
    return {sideFrame + component * width, 0, width, bounds().height};
}

int UIPickerView::componentAt(double x) const {
    for (int component = 0; component < numberOfComponents(); ++component) {
        const CGRect wheel = rectForComponent(component);
        if (x >= wheel.x && x < wheel.x + wheel.width) {
            return component;
        }
    }
    return -1;
}

void UIPickerView::settle(int component, int row) {
    Wheel& wheel = _wheels[component];
    row = std::clamp(row, 0, wheel.rows - 1);
    const double from = wheel.offset;
    const int glide = ++wheel.settling;
    Transition::run(
        this, true,
        [this, component, from, row, glide](double progress) {
            if (component >= numberOfComponents()) {
                return;
            }
            Wheel& moving = _wheels[component];
            if (moving.settling == glide) {
                moving.offset = from + (row - from) * progress;
                update();
            }
        },
        [self = QPointer<UIPickerView>(this), component, row, glide] {
            if (!self || component >= self->numberOfComponents()) {
                return;
            }
            Wheel& rested = self->_wheels[component];
            if (rested.settling != glide || row >= rested.rows) {
                return; // touched again, or reloaded, before it came to rest
            }
            const bool changed = row != rested.selected;
            rested.selected = row;
            if (changed && self->_delegate) {
                self->_delegate->didSelectRow(self, row, component);
            }
        });
}

void UIPickerView::mousePressEvent(QMouseEvent* event) {
    ensureLoaded();
    _dragComponent = event->button() == Qt::LeftButton ? componentAt(event->position().x()) : -1;
    if (_dragComponent < 0 || _wheels[_dragComponent].rows == 0) {
        _dragComponent = -1;
        return;
    }
    _dragMoved = false;
    _dragStartY = event->position().y();
    ++_wheels[_dragComponent].settling;
    _dragStartOffset = _wheels[_dragComponent].offset;
}

void UIPickerView::mouseMoveEvent(QMouseEvent* event) {
    if (_dragComponent < 0) {
        return;
    }
    const double dy = event->position().y() - _dragStartY;
    _dragMoved = _dragMoved || std::abs(dy) > tapSlop;
    if (!_dragMoved) {
        return;
    }
    Wheel& wheel = _wheels[_dragComponent];
    // A little way past either end, no further.
    wheel.offset = std::clamp(_dragStartOffset - dy / rowHeight, -0.5, wheel.rows - 0.5);
    update();
}

void UIPickerView::mouseReleaseEvent(QMouseEvent* event) {
    const int component = _dragComponent;
    _dragComponent = -1;
    if (component < 0 || component >= numberOfComponents()) {
        return;
    }
    const Wheel& wheel = _wheels[component];
    int target = static_cast<int>(std::lround(wheel.offset));
    // A tap (not a touch taken away or slid off) picks the row drawn under the finger, on the
    // curved wheel.
    if (!_dragMoved && rect().contains(event->position().toPoint())) {
        const double radius = bounds().height / 2;
        const double fromMiddle = std::clamp((event->position().y() - radius) / radius, -1.0, 1.0);
        const double rows = std::asin(fromMiddle) * radius / rowHeight;
        const int tapped = static_cast<int>(std::lround(wheel.offset + rows));
        if (tapped >= 0 && tapped < wheel.rows) {
            target = tapped;
        }
    }
    const bool atRest = std::abs(wheel.offset - target) < 1e-9;
    if (_dragMoved || target != wheel.selected || !atRest) {
        settle(component, target);
    }
}

QRectF UIPickerView::wheelArea(int component) const {
    const CGRect wheel = rectForComponent(component);
    return QRectF(wheel.x, wheel.y, wheel.width, wheel.height).adjusted(2, 0, -2, 0);
}

void UIPickerView::drawRows(QPainter* painter, int component, const QRectF& clip) {
    const Wheel& wheel = _wheels[component];
    const QRectF area = wheelArea(component);
    const double radius = bounds().height / 2;
    painter->save();
    painter->setClipRect(clip);
    const QFont font = UIFont::boldSystemFontOfSize(20).toQFont();
    const QFontMetricsF metrics(font);
    painter->setFont(font);
    painter->setPen(Qt::black);
    // The nearer the band, the taller a row.
    const int first = static_cast<int>(std::floor(wheel.offset)) - 4;
    for (int row = std::max(0, first); row < std::min(wheel.rows, first + 10); ++row) {
        const double angle = (row - wheel.offset) * rowHeight / radius;
        if (std::abs(angle) >= std::numbers::pi / 2) {
            continue;
        }
        const QString title = _delegate ? _delegate->titleForRow(this, row, component) : QString();
        painter->save();
        painter->translate(area.left(), radius + radius * std::sin(angle));
        painter->scale(1, std::cos(angle));
        // A title longer than the wheel ends in an ellipsis rather than cut off mid-letter.
        const QRectF line(12, -rowHeight / 2, area.width() - 24, rowHeight);
        painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(title, Qt::ElideRight, line.width()));
        painter->restore();
    }
    painter->restore();
}

void UIPickerView::drawRect(const CGRect& rect) {
    ensureLoaded();
    QPainter* painter = UIGraphicsGetCurrentContext();
    const QRectF area(rect.x, rect.y, rect.width, rect.height);
    QLinearGradient frame(area.topLeft(), area.bottomLeft());
    frame.setColorAt(0, QColor(0x5d, 0x61, 0x6c));
    frame.setColorAt(0.5, QColor(0x2f, 0x33, 0x3c));
    frame.setColorAt(1, QColor(0x5d, 0x61, 0x6c));
    painter->fillRect(area, frame);

    for (int component = 0; component < numberOfComponents(); ++component) {
        const QRectF wheel = wheelArea(component);
        painter->fillRect(wheel, Qt::white);
        drawRows(painter, component, wheel);
        // The wheel's shading: dark at the top and bottom edges, bright across the middle.
        QLinearGradient shade(wheel.topLeft(), wheel.bottomLeft());
        shade.setColorAt(0, QColor(0x20, 0x22, 0x28, 230));
        shade.setColorAt(0.3, QColor(0x60, 0x60, 0x68, 60));
        shade.setColorAt(0.5, QColor(0xff, 0xff, 0xff, 0));
        shade.setColorAt(0.7, QColor(0x60, 0x60, 0x68, 60));
        shade.setColorAt(1, QColor(0x20, 0x22, 0x28, 230));
        painter->fillRect(wheel, shade);
    }

    const CGRect band = selectionBandRect();
    const QRectF bandArea(band.x, band.y, band.width, band.height);
    QLinearGradient glass(bandArea.topLeft(), bandArea.bottomLeft());
    glass.setColorAt(0, QColor(0xe4, 0xe8, 0xf6, 150));
    glass.setColorAt(0.5, QColor(0xc4, 0xcb, 0xe6, 130));
    glass.setColorAt(0.51, QColor(0xae, 0xb8, 0xdc, 130));
    glass.setColorAt(1, QColor(0xb8, 0xc1, 0xe2, 130));
    QPainterPath bandShape;
    bandShape.addRoundedRect(bandArea, 3, 3);
    painter->fillPath(bandShape, glass);
    // The row in the band shows clear through the glass.
    for (int component = 0; component < numberOfComponents(); ++component) {
        drawRows(painter, component, wheelArea(component).intersected(bandArea));
    }
    painter->setPen(QPen(QColor(0x4f, 0x5a, 0x7c), 1));
    painter->drawLine(bandArea.topLeft() + QPointF(0, 0.5), bandArea.topRight() + QPointF(0, 0.5));
    painter->drawLine(bandArea.bottomLeft() - QPointF(0, 0.5),
                      bandArea.bottomRight() - QPointF(0, 0.5));
}
