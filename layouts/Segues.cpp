#include "AppLayouts.h"

#include <PrisIndberetningViewController.h>
#include <ReportHistoryViewController.h>
#include <SegueRegistry.h>
#include <StationListViewController.h>

// The screens the app moves between by segue.
void registerSegues() {
    SegueRegistry::registerSegue(QStringLiteral("LoginViewController"),
                                 QStringLiteral("sequeSendToPrisIndberetning"),
                                 [] { return new PrisIndberetningViewController(); });
    SegueRegistry::registerSegue(QStringLiteral("PrisIndberetningViewController"),
                                 QStringLiteral("segueSendToStationList"),
                                 [] { return new StationListViewController(); });
    SegueRegistry::registerSegue(QStringLiteral("PrisIndberetningViewController"),
                                 QStringLiteral("segueSendToReportHistory"),
                                 [] { return new ReportHistoryViewController(); });
}
