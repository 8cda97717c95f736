#pragma once

#include <Installed.h>
#include <RESTDataController.h>
#include <SQLDataController.h>
#include <StoreWriter.h>

#include "StationListRefresh.h"

// The app's shared services, installed while this lives: the store on the documents directory,
// the client of the configured price service, the station list refresh and the writer of the
// screens' writes. Each is made from the configuration when it is first asked for, so the store,
// which a new device first copies into place, waits for the first screen that needs it. The app
// delegate holds one; so does a test of screens, after it has set the documents directory and the
// service's URL.
class AppServices {
public:
    AppServices();

    SQLDataController& store() { return _store.get(); }
    RESTDataController& client() { return _client.get(); }
    StationListRefresh& stationListRefresh() { return _stationListRefresh.get(); }
    StoreWriter& writer() { return _writer.get(); }

private:
    // In this order, so that the writer commits what the screens handed it and stops first, the
    // refresh's worker next, and the store goes last.
    Installed<SQLDataController> _store;
    Installed<RESTDataController> _client;
    Installed<StationListRefresh> _stationListRefresh;
    Installed<StoreWriter> _writer;
};
