// The station list screen's favourites: a tap on a row adds the station, the delete action
// removes it. The change goes to the screens' writer, so the screen never waits for the disk;
// once it is committed the favourites are read again and the table reloaded, so the checkmarks
// show what the store holds. The sections stay as they are, a search result too.

#include "StationListViewController.h"

#include <SQLDataController.h>
#include <StoreWriter.h>
#include <TraceLog.h>
#include <UIBarButtonItem.h>

void StationListViewController::didSelectRowAtIndexPath(UITableView*,
                                                        const NSIndexPath& indexPath) {
    const QString stationID = stationAt(indexPath)->shortID();
    StoreWriter::shared().write(
        [stationID, employeeID = _employeeID](SQLDataController& store) {
            store.AddFavorite(stationID, employeeID);
        },
        this, [this] { favoritesChanged(); });
}

void StationListViewController::commitEditingStyle(UITableView*,
                                                   UITableViewCellEditingStyle editingStyle,
                                                   const NSIndexPath& indexPath) {
    if (editingStyle != UITableViewCellEditingStyleDelete) {
        return;
    }
    const QString stationID = stationAt(indexPath)->shortID();
    StoreWriter::shared().write(
        [stationID, row = indexPath.row(), employeeID = _employeeID](SQLDataController& store) {
            store.DeleteFavorite(stationID, row, employeeID);
        },
        this, [this] { favoritesChanged(); });
}

void StationListViewController::favoritesChanged() {
    readFavorites();
    if (_tableViewStationList) {
        _tableViewStationList->reloadData();
    }
}

UITableViewCellEditingStyle
StationListViewController::editingStyleForRowAtIndexPath(UITableView* table, const NSIndexPath&) {
    qCDebug(traceLog, "%s", Q_FUNC_INFO);
    return table == _tableViewStationList ? UITableViewCellEditingStyleDelete
                                          : UITableViewCellEditingStyleNone;
}

void StationListViewController::setEditing(bool editing, bool animated) {
    UIViewController::setEditing(editing, animated);
    if (_tableViewStationList) {
        _tableViewStationList->setEditing(editing, animated);
    }
    if (_btnEdit) {
        _btnEdit->setTitle(editing ? QStringLiteral("Færdig") : QStringLiteral("Rediger"));
    }
}

void StationListViewController::toggleEditing(QObject*) {
    setEditing(!isEditing(), true);
}
