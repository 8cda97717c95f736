#include "AppDelegate.h"

#include "AfterFirstPaint.h"
#include "AppIdentity.h"
#include "LogOutWindow.h"

#include <Clock.h>
#include <TraceLog.h>
#include <UIScreen.h>

#include <QTimer>
#include <QtGlobal>

#include <cstdlib>

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() = default;

bool AppDelegate::didFinishLaunchingWithOptions(UIApplication*, const QVariantMap&) {
    UIViewController* root = window() ? window()->rootViewController() : nullptr;
    setWindow(std::make_unique<LogOutWindow>(UIScreen::mainScreen().bounds()));
    window()->setRootViewController(root);
    // The refresh's worker is a thread of its own: it is made when the sign-in screen first asks
    // for it, after the first picture or at a press of "Log ind" before it, not on the way there.
    // A start that ends when the list is stored hears of it from the first turn after the picture,
    // long before any list can have arrived.
    if (_exitWhenReady) {
        afterFirstPaint(window(), [this] {
            QObject::connect(&_services.stationListRefresh(),
                             &StationListRefresh::stationListStored, [] {
                                 // Behind whatever the stored list set going on the main thread.
                                 QTimer::singleShot(0, [] { std::_Exit(0); });
                             });
        });
    }
    // The outbox lives in the store, which a new device first copies into place and syncs to
    // disk, and the icon is a picture to decode: neither is part of the first picture, and each
    // takes a few milliseconds, so they go in turns.
    afterFirstPaint(window(), [this] { startSendingReports(); });
    afterFirstPaint(window(), [] { presentAppIcon(); });
    return true;
}

void AppDelegate::startSendingReports() {
    _reportSender = std::make_unique<ReportSender>(
        _services.store().outbox(), _services.writer(), _services.client(), &_alertPresenter,
        ReportSender::configuredStaleLimit(), ReportSender::configuredKeepLimit());
    ReportSender::install(_reportSender.get());
    // Reports left from an earlier run go out now.
    _reportSender->SendWaiting();
}

void AppDelegate::applicationWillResignActive(UIApplication*) {
    double idleTime = 0;
    if (const LogOutWindow* window = logOutWindow(); window && window->timerFireDate().isValid()) {
        idleTime = static_cast<double>(Clock::now().msecsTo(window->timerFireDate())) / 1000.0;
    }
    qCInfo(traceLog, "applicationWillResignActive idleTime %f", idleTime);
}

void AppDelegate::applicationDidEnterBackground(UIApplication*) {}

void AppDelegate::applicationWillEnterForeground(UIApplication*) {}

void AppDelegate::applicationDidBecomeActive(UIApplication*) {
    if (LogOutWindow* window = logOutWindow()) {
        window->startTimerAfterAppActivation();
    }
    if (_reportSender) {
        _reportSender->SendWaiting();
    }
}

void AppDelegate::applicationWillTerminate(UIApplication*) {}

LogOutWindow* AppDelegate::logOutWindow() const {
    return qobject_cast<LogOutWindow*>(window());
}
