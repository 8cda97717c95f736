#include "AppLayouts.h"

// The toolkit's layout registry; its header shares this folder's header name.
#include <Layouts.h>

#include "StationListCell.h"
#include "StationListViewController.h"
#include "UIBarButtonItem.h"
#include "UIButton.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UINavigationBar.h"
#include "UIScreen.h"
#include "UISearchBar.h"
#include "UITableView.h"
#include "UIToolbar.h"
#include "Utils.h"

namespace {

constexpr double searchBarHeight = 44;
constexpr double toolbarHeight = 44;
constexpr double rowHeight = 52;

// The station list under the navigation bar: the search bar at the top, the letter-indexed table
// under it, and the toolbar with the sign-out control and the editing switch at the foot.
UIView* buildStationListView(UIViewController* owner) {
    auto* screen = qobject_cast<StationListViewController*>(owner);
    const CGRect frame = UIScreen::mainScreen().applicationFrame();
    const double height = frame.height - UINavigationBar::height;
    auto* view = new UIView({0, 0, frame.width, height});
    view->setBackgroundColor(UIColor::whiteColor());

    auto* searchBar = new UISearchBar({0, 0, frame.width, searchBarHeight});
    searchBar->setAccessibilityIdentifier(QStringLiteral("searchBar"));
    searchBar->setPlaceholder(QStringLiteral("Nummer, gade eller by"));
    searchBar->setShowsCancelButton(true);
    view->addSubview(searchBar);

    const double toolbarY = height - toolbarHeight;
    auto* tableViewStationList =
        new UITableView({0, searchBarHeight, frame.width, toolbarY - searchBarHeight});
    tableViewStationList->setAccessibilityIdentifier(QStringLiteral("tableViewStationList"));
    tableViewStationList->setRowHeight(rowHeight);
    tableViewStationList->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    tableViewStationList->setAccessibilityLabel(QStringLiteral("Stationer"));
    tableViewStationList->setBackgroundColor(UIColor::whiteColor());
    view->addSubview(tableViewStationList);

    auto* toolbar = new UIToolbar({0, toolbarY, frame.width, toolbarHeight});
    toolbar->setAccessibilityIdentifier(QStringLiteral("stationListToolbar"));
    toolbar->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin);
    auto* btnLogUd = new UIBarButtonItem(QStringLiteral("Log ud"), UIBarButtonItemStyleBordered);
    auto* btnEdit = new UIBarButtonItem(QStringLiteral("Rediger"), UIBarButtonItemStyleBordered);
    toolbar->setItems({btnLogUd, new UIBarButtonItem(UIBarButtonSystemItemFlexibleSpace), btnEdit});
    view->addSubview(toolbar);
    for (auto [item, identifier] : {std::pair{btnLogUd, QStringLiteral("btnStationListLogUd")},
                                    std::pair{btnEdit, QStringLiteral("btnEdit")}}) {
        item->setObjectName(identifier);
        if (UIButton* button = toolbar->buttonForItem(item)) {
            button->setAccessibilityIdentifier(identifier);
        }
    }

    if (screen) {
        screen->setTitle(QStringLiteral("Stationer"));
        screen->setSearchBar(searchBar);
        screen->setTableViewStationList(tableViewStationList);
        screen->setBtnEdit(btnEdit);
        searchBar->setDelegate(screen);
        tableViewStationList->setDataSource(screen);
        tableViewStationList->setDelegate(screen);
        btnLogUd->setAction(screen, &StationListViewController::signOut);
        btnEdit->setAction(screen, &StationListViewController::toggleEditing);
    }
    return view;
}

// One row of the station list: the logo, the station's number in bold, and its street and city
// on two lines, on a white background.
QList<QObject*> buildStationListCell(QObject*) {
    const CGRect frame = UIScreen::mainScreen().applicationFrame();
    auto* cell =
        new StationListCell(UITableViewCellStyleDefault, QStringLiteral("stationListCell"));
    cell->setFrame({0, 0, frame.width, rowHeight});
    UIView* content = cell->contentView();

    // One point short of the row, so that the table's separator line shows under it.
    auto* viewForBackground = new UIView({0, 0, frame.width, rowHeight - 1});
    viewForBackground->setBackgroundColor(UIColor::whiteColor());
    content->addSubview(viewForBackground);

    auto* imgLogo = new UIImageView({8, 8, 36, 36});
    imgLogo->setContentMode(UIViewContentModeScaleAspectFit);
    content->addSubview(imgLogo);

    auto* lblShortID = new UILabel({52, 4, 56, 44});
    lblShortID->setFont(UIFont::boldSystemFontOfSize(15));
    lblShortID->setTextColor(Utils::colorWithHexString(QStringLiteral("03142F")));
    content->addSubview(lblShortID);

    auto* lblAdress = new UILabel({110, 4, 160, 44});
    lblAdress->setFont(UIFont::systemFontOfSize(13));
    lblAdress->setTextColor(UIColor::darkTextColor());
    lblAdress->setNumberOfLines(2);
    content->addSubview(lblAdress);

    cell->setViewForBackground(viewForBackground);
    cell->setImgLogo(imgLogo);
    cell->setLblShortID(lblShortID);
    cell->setLblAdress(lblAdress);
    return {cell};
}

} // namespace

void registerStationListLayout() {
    Layouts::registerView(QStringLiteral("StationListViewController"), buildStationListView);
    Layouts::registerNib(QStringLiteral("stationListCell"), buildStationListCell);
}
