// The app as it starts, with a probe on its main loop: a 1 ms timer from the first painted
// picture on, whose longest gap until the station list is stored is the longest block after the
// first picture. Then the loop runs as long again with nothing to do, and its longest gap is the
// floor. Prints both in ms on one line and ends. Takes the app's command line; started by
// bench_startup_stall, not by scripts/bench itself.

#include <AppDelegate.h>
#include <AppIdentity.h>
#include <AppLayouts.h>
#include <CommandLine.h>
#include <Startup.h>
#include <StationListRefresh.h>
#include <UIApplication.h>
#include <UIApplicationMain.h>
#include <UIWindow.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

class StallProbe : public QObject {
public:
    StallProbe() { QCoreApplication::instance()->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !_beat.isActive()) {
            const auto* widget = qobject_cast<QWidget*>(watched);
            const UIApplication* application = UIApplication::sharedApplication();
            if (widget && application && application->keyWindow() &&
                UIWindow::of(widget) == application->keyWindow()) {
                QCoreApplication::instance()->removeEventFilter(this);
                start();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void start() {
        connect(&StationListRefresh::shared(), &StationListRefresh::stationListStored, this,
                [this] {
                    _readyAt = _clock.nsecsElapsed();
                    _startupGap = _longest;
                    _longest = 0;
                });
        _beat.setTimerType(Qt::PreciseTimer);
        _beat.setInterval(1);
        connect(&_beat, &QTimer::timeout, this, [this] {
            const qint64 now = _clock.nsecsElapsed();
            _longest = std::max(_longest, now - _last);
            _last = now;
            if (_readyAt >= 0 && now - _readyAt >= _readyAt) {
                std::printf("%.3f %.3f %.1f\n", static_cast<double>(_startupGap) / 1e6,
                            static_cast<double>(_longest) / 1e6,
                            static_cast<double>(_readyAt) / 1e6);
                std::fflush(stdout);
                std::_Exit(0);
            }
        });
        _clock.start();
        _beat.start();
    }

    QTimer _beat;
    QElapsedTimer _clock;
    qint64 _last = 0;
    qint64 _longest = 0;
    qint64 _readyAt = -1;
    qint64 _startupGap = 0;
};

} // namespace

int main(int argc, char** argv) {
    CommandLine line;
    if (const std::optional<int> exitCode = applyCommandLine(argc, argv, line)) {
        return *exitCode;
    }
    registerLayouts();
    return UIApplicationMain(argc, argv, [] {
        presentAppIdentity();
        new StallProbe;
        return std::make_unique<AppDelegate>();
    });
}
