// Taps the reporting screen's report button a given number of times against a price service and
// ends, so that the instructions of one tap are the difference between two runs divided by the
// difference in taps (bench/instructions/instruction-counts). Each tap has one entry waiting and
// lasts until the verdict is shown and closed.
//   report-tap-workload SERVICE_URL TAPS

#include "AlertViewPresenter.h"
#include "AppServices.h"
#include "DocumentsDirectory.h"
#include "Installed.h"
#include "LogOutWindow.h"
#include "PrisIndberetningViewController.h"
#include "ReportSender.h"
#include "ServiceConfiguration.h"
#include "TouchDriver.h"
#include "UIAlertView.h"
#include "UIApplication.h"
#include "UINavigationController.h"
#include "UIScreen.h"
#include "UIView.h"

#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>

// The app's layouts; the toolkit's registry header has the same name.
#include <AppLayouts.h>

namespace {

std::shared_ptr<ServiceStationList> stations() {
    auto list = std::make_shared<ServiceStationList>();
    for (int n = 0; n < 4; ++n) {
        auto station = std::make_shared<ServiceStationStructure>();
        station->setCompany(n == 0 ? QStringLiteral("Tolva") : QStringLiteral("Halvik"));
        station->setShortID(QStringLiteral("%1").arg(n == 0 ? 1234 : 55500 + n));
        station->setBAccount(station->shortID());
        station->setPostalcode(QStringLiteral("6000"));
        station->setCity(QStringLiteral("Nordby"));
        station->setListPrice_BF92(QStringLiteral("11,39"));
        station->setListPrice_Diesel(QStringLiteral("10,19"));
        station->setPumpPrice_BF92(QStringLiteral("11,09"));
        station->setPumpPrice_Diesel(QStringLiteral("9,89"));
        station->setValidationLimit_warning(QStringLiteral("50"));
        station->setValidationLimit_error(QStringLiteral("300"));
        list->push_back(station);
    }
    return list;
}

int runTaps(const QString& serviceURL, int taps) {
    registerLayouts();
    QTemporaryDir documents;
    ServiceConfiguration::setServiceURLOverride(serviceURL);
    setDocumentsDirectory(documents.path());
    AlertViewPresenter alerts;
    AppServices services;
    const Installed<AlertPresenter> installedAlerts(alerts);
    ReportSender sender(services.store().outbox(), services.writer(), services.client(), &alerts,
                        ReportSender::configuredStaleLimit());
    ReportSender::install(&sender);
    LogOutWindow window(UIScreen::mainScreen().bounds());
    window.setRootViewController(new UINavigationController(new UIViewController));
    window.makeKeyAndVisible();
    TouchDriver driver(&window);
    auto* screen = new PrisIndberetningViewController;
    screen->setServiceStationList(stations());
    auto employee = std::make_shared<Employee>();
    employee->setEmployeeID(QStringLiteral("4711"));
    screen->setEmployee(employee);
    qobject_cast<UINavigationController*>(window.rootViewController())
        ->pushViewController(screen, false);
    driver.waitForTransitions();
    TouchDriver::settle();

    const auto& competitor = screen->model().competitorList()->front();
    competitor->setPumpPrice_BF92(QStringLiteral("11,05"));
    for (int tap = 0; tap < taps; ++tap) {
        competitor->setBf92ToBeReported(true);
        screen->btnIndberet()->setEnabled(true);
        TouchDriver::settle();
        if (!driver.tap(QStringLiteral("btnIndberet"))) {
            std::fprintf(stderr, "report-tap-workload: no report button on display\n");
            return 1;
        }
        // The loop sleeps until something happens, so that the count does not grow with the
        // time the reply takes (a loop that polled would count its turns).
        QTimer giveUp;
        giveUp.setSingleShot(true);
        giveUp.start(60000);
        while (UIAlertView::showingAlerts().isEmpty() && giveUp.isActive()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        if (UIAlertView::showingAlerts().isEmpty()) {
            std::fprintf(stderr, "report-tap-workload: no verdict after tap %d\n", tap + 1);
            return 1;
        }
        while (UIAlertView::closeNewest()) {
        }
        TouchDriver::settle();
    }
    ReportSender::install(nullptr);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: report-tap-workload SERVICE_URL TAPS\n");
        return 2;
    }
    UIApplication application(argc, argv);
    UIView::setAnimationsEnabled(false);
    return runTaps(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]).toInt());
}
