#include "AppServices.h"

#include <DocumentsDirectory.h>

AppServices::AppServices()
    : _store([] { return std::make_unique<SQLDataController>(documentsDirectory()); }),
      _client(&RESTDataController::configured), _stationListRefresh([] {
          return std::make_unique<StationListRefresh>(documentsDirectory());
      }),
      _writer([] { return std::make_unique<StoreWriter>(documentsDirectory()); }) {}
