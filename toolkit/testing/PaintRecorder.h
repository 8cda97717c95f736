#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

// Notes every view that paints while it lives, through an event filter on the application: the
// views a change made the window repaint, and how many. A view that paints twice counts twice.
class PaintRecorder : public QObject {
public:
    struct Paint {
        QPointer<QWidget> view;
        QRect rect; // the part painted, in the view's coordinates
    };

    PaintRecorder();
    ~PaintRecorder() override;
    PaintRecorder(const PaintRecorder&) = delete;
    PaintRecorder& operator=(const PaintRecorder&) = delete;

    // What the window shows now, as its repaints left it (a grab paints it whole instead).
    static QImage shownPicture(QWidget* window);

    const QList<Paint>& paints() const { return _paints; }
    int viewsPainted() const { return static_cast<int>(_paints.size()); }
    void clear() { _paints.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<Paint> _paints;
};
