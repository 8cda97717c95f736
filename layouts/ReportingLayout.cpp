#include "AppLayouts.h"

// The toolkit's layout registry; its header shares this folder's header name.
#include <Layouts.h>

#include "PrisIndberetningViewController.h"
#include "ToolbarItems.h"
#include "UIActivityIndicatorView.h"
#include "UIBarButtonItem.h"
#include "UIButton.h"
#include "UILabel.h"
#include "UIScreen.h"
#include "UITableView.h"
#include "UIToolbar.h"
#include "Utils.h"

namespace {

constexpr double toolbarHeight = 44;

// The reporting screen on its light grey (the screen sets the colour when it loads): the station
// button (which offers the favourites) and the information button at the top, the address line
// under them, the count of the reports waiting to be sent at the right of the prices' caption,
// the own prices under their heading bar at y 111, the competitors under theirs at y 220, and the
// toolbar with the sign-out control, the employee's history ("Mine"), the reload of the chosen
// station and the report button at the foot. The screen builds the heading bars. The count takes no
// room from the competitors: with the number pad up, every row must still be reachable.
UIView* buildReportingView(UIViewController* owner) {
    auto* screen = qobject_cast<PrisIndberetningViewController*>(owner);
    const CGRect frame = UIScreen::mainScreen().applicationFrame();
    auto* view = new UIView({0, 0, frame.width, frame.height});
    const UIColor navy = Utils::colorWithHexString(QStringLiteral("03142f"));

    auto* btnMyActualShortID = new UIButton(UIButtonTypeRoundedRect, {20, 12, 140, 38});
    btnMyActualShortID->setAccessibilityIdentifier(QStringLiteral("btnMyActualShortID"));
    btnMyActualShortID->setTitleColor(navy, UIControlStateNormal);
    btnMyActualShortID->setTitleFont(UIFont::boldSystemFontOfSize(17));
    view->addSubview(btnMyActualShortID);

    auto* ssDataActitivtyIndicator = new UIActivityIndicatorView(UIActivityIndicatorViewStyleGray);
    ssDataActitivtyIndicator->setAccessibilityIdentifier(
        QStringLiteral("ssDataActitivtyIndicator"));
    ssDataActitivtyIndicator->setFrame({172, 21, 20, 20});
    view->addSubview(ssDataActitivtyIndicator);

    auto* btnInfo = new UIButton(UIButtonTypeCustom, {266, 15, 32, 32});
    btnInfo->setAccessibilityIdentifier(QStringLiteral("btnInfo"));
    btnInfo->setBackgroundColor(navy);
    btnInfo->setTitle(QStringLiteral("i"), UIControlStateNormal);
    btnInfo->setAccessibilityLabel(QStringLiteral("Information"));
    btnInfo->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    btnInfo->setTitleFont(UIFont::fontWithName(QStringLiteral("Helvetica-Bold"), 20));
    view->addSubview(btnInfo);

    auto* lblMyActualInfo = new UILabel({20, 58, 280, 36});
    lblMyActualInfo->setAccessibilityIdentifier(QStringLiteral("lblMyActualInfo"));
    lblMyActualInfo->setFont(UIFont::systemFontOfSize(14));
    lblMyActualInfo->setNumberOfLines(2);
    view->addSubview(lblMyActualInfo);

    auto* caption = new UILabel({20, 95, 280, 15});
    caption->setText(QStringLiteral("Priser i kr. pr. liter"));
    caption->setFont(UIFont::systemFontOfSize(11));
    // A dark grey that reads at 4.5:1 and more on the screen's light grey.
    caption->setTextColor(Utils::colorWithHexString(QStringLiteral("5E5E5E")));
    view->addSubview(caption);

    auto* actualPricesView = new UITableView({20, 131, 280, 64});
    actualPricesView->setAccessibilityIdentifier(QStringLiteral("actualPricesView"));
    actualPricesView->setTag(1);
    actualPricesView->setAccessibilityLabel(QStringLiteral("Egne priser"));
    actualPricesView->setRowHeight(21);
    actualPricesView->setBackgroundColor(UIColor::whiteColor());
    view->addSubview(actualPricesView);

    const double toolbarY = frame.height - toolbarHeight;
    auto* competitorView = new UITableView({0, 240, frame.width, toolbarY - 240});
    competitorView->setAccessibilityIdentifier(QStringLiteral("competitorView"));
    competitorView->setTag(2);
    competitorView->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    competitorView->setAccessibilityLabel(QStringLiteral("Konkurrenter"));
    competitorView->setRowHeight(44);
    competitorView->setBackgroundColor(UIColor::whiteColor());
    view->addSubview(competitorView);

    auto* lblOutbox = new UILabel({150, 95, 150, 15});
    lblOutbox->setAccessibilityIdentifier(QStringLiteral("lblOutbox"));
    lblOutbox->setFont(UIFont::boldSystemFontOfSize(11));
    lblOutbox->setTextColor(navy);
    lblOutbox->setTextAlignment(NSTextAlignmentRight);
    view->addSubview(lblOutbox);

    auto* toolbar = new UIToolbar({0, toolbarY, frame.width, toolbarHeight});
    toolbar->setAccessibilityIdentifier(QStringLiteral("toolbar"));
    toolbar->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin);
    auto* btnLogUd = new UIBarButtonItem(QStringLiteral("Log ud"), UIBarButtonItemStyleBordered);
    auto* btnMine = new UIBarButtonItem(QStringLiteral("Mine"), UIBarButtonItemStyleBordered);
    auto* btnOpdater = new UIBarButtonItem(QStringLiteral("Opdater"), UIBarButtonItemStyleBordered);
    auto* btnIndberet = new UIBarButtonItem(QStringLiteral("Indberet"), UIBarButtonItemStyleDone);
    btnIndberet->setEnabled(false);
    toolbar->setItems({btnLogUd, btnMine, new UIBarButtonItem(UIBarButtonSystemItemFlexibleSpace),
                       btnOpdater, btnIndberet});
    view->addSubview(toolbar);
    identifyToolbarItems(toolbar, {{btnLogUd, QStringLiteral("btnLogUd")},
                                   {btnMine, QStringLiteral("btnMine")},
                                   {btnOpdater, QStringLiteral("btnOpdater")},
                                   {btnIndberet, QStringLiteral("btnIndberet")}});

    if (screen) {
        screen->setBtnMyActualShortID(btnMyActualShortID);
        screen->setSsDataActitivtyIndicator(ssDataActitivtyIndicator);
        screen->setLblMyActualInfo(lblMyActualInfo);
        screen->setActualPricesView(actualPricesView);
        screen->setCompetitorView(competitorView);
        screen->setToolbar(toolbar);
        screen->setBtnIndberet(btnIndberet);
        screen->setLblOutbox(lblOutbox);
        for (UITableView* table : {actualPricesView, competitorView}) {
            table->setDataSource(screen);
            table->setDelegate(screen);
        }
        btnInfo->addTarget(screen, &PrisIndberetningViewController::showAppInfo,
                           UIControlEventTouchUpInside);
        btnLogUd->setAction(screen, &PrisIndberetningViewController::signOut);
        btnMine->setAction(screen, &PrisIndberetningViewController::showReportHistory);
        btnOpdater->setAction(screen, &PrisIndberetningViewController::tolvaRefresh);
        btnMyActualShortID->addTarget(screen, &PrisIndberetningViewController::showPickerView,
                                      UIControlEventTouchUpInside);
        btnIndberet->setAction(screen, &PrisIndberetningViewController::indberetPriser);
    }
    return view;
}

} // namespace

void registerReportingLayout() {
    Layouts::registerView(QStringLiteral("PrisIndberetningViewController"), buildReportingView);
}
