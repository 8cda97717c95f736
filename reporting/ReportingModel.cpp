#include "ReportingModel.h"

#include "OwnStation.h"
#include "PriceValue.h"

#include <TraceLog.h>

#include <algorithm>

namespace {

constexpr std::int32_t fallbackWarning = 50;
constexpr std::int32_t fallbackError = 300;

bool isBF92Tag(std::int64_t tag) {
    return tag % 2 != 0;
}

} // namespace

void ReportingModel::setServiceStationList(std::shared_ptr<ServiceStationList> stations) {
    _serviceStationList = std::move(stations);
}

ReportingModel::LoadOutcome ReportingModel::load() {
    LoadOutcome outcome;
    _myPrimeStation = _serviceStationList && !_serviceStationList->empty()
                          ? _serviceStationList->front()
                          : nullptr;
    // Recognised by no station chosen yet. Later loads keep the first one's limits: station-data
    // replies carry none.
    if (!_chosenTolvaServiceStationID) {
        outcome.firstRun = true;
        _chosenTolvaServiceStationID = QString();
        _competitorList = ServiceStationList();
        readLimits();
    }
    outcome.fallbackLimits = applyFallbackLimits();
    outcome.stationAttached = isStationAttached(ownStation());
    if (outcome.stationAttached) {
        // A station attached without a number of its own takes the one chosen.
        if (_myPrimeStation->shortID().isEmpty()) {
            _myPrimeStation->setShortID(*_chosenTolvaServiceStationID);
        }
        UpdateLists();
    } else {
        detachStation();
    }
    return outcome;
}

void ReportingModel::readLimits() {
    const ServiceStationStructure& station = ownStation();
    _limWarn = Field2Int(station.validationLimit_warning());
    _limError = Field2Int(station.validationLimit_error());
    qCInfo(traceLog, "warn: %d, err: %d", _limWarn, _limError);
}

bool ReportingModel::applyFallbackLimits() {
    if (_limWarn != 0 && _limError != 0) {
        return false;
    }
    if (_limWarn == 0) {
        _limWarn = fallbackWarning;
    }
    if (_limError == 0) {
        _limError = fallbackError;
    }
    qWarning("ERORR! warn: %d, err: %d", _limWarn, _limError);
    return true;
}

void ReportingModel::detachStation() {
    _myPrimeStation.reset();
    ++_listGeneration;
    if (_competitorList) {
        _competitorList->clear();
    }
}

void ReportingModel::UpdateLists() {
    ++_listGeneration;
    if (!_competitorList) {
        return;
    }
    _competitorList->clear();
    if (!_serviceStationList || _serviceStationList->size() < 2) {
        return;
    }
    std::int64_t k = 0;
    for (auto record = _serviceStationList->begin() + 1; record != _serviceStationList->end();
         ++record) {
        ++k;
        ServiceStationStructure& competitor = **record;
        competitor.setBf92CompetitorTextID(2 * k - 1);
        competitor.setDieselCompetitorTextID(2 * k);
        competitor.setBf92ToBeReported(false);
        competitor.setDieselToBeReported(false);
        competitor.setPumpPrice_BF92(QString());
        competitor.setPumpPrice_Diesel(QString());
        competitor.setListPrice_BF92(QString());
        competitor.setListPrice_Diesel(QString());
        _competitorList->push_back(*record);
    }
}

void ReportingModel::cleanUp() {
    // An entry being made when the state goes is dropped like one whose list was rebuilt.
    ++_listGeneration;
    _competitorList.reset();
    _chosenTolvaServiceStationID.reset();
    _myPrimeStation.reset();
    _limError = 0;
    _limWarn = 0;
}

const ServiceStationStructure& ReportingModel::ownStation() const {
    static const ServiceStationStructure noStation;
    return _myPrimeStation ? *_myPrimeStation : noStation;
}

int ReportingModel::otherCompetitorsWaiting(std::int64_t tag, std::int64_t entryBeingMade) const {
    return _competitorList ? ::otherCompetitorsWaiting(*_competitorList, tag, entryBeingMade) : 0;
}

PriceCheck ReportingModel::checkEntry(std::int64_t tag, const QString& text) const {
    const bool bf92 = isBF92Tag(tag);
    const ServiceStationStructure& own = ownStation();
    const std::int32_t listPrice = Field2Int(bf92 ? own.listPrice_BF92() : own.listPrice_Diesel());
    const std::int32_t pumpPrice = Field2Int(bf92 ? own.pumpPrice_BF92() : own.pumpPrice_Diesel());
    return checkPrice(Field2Int(text), listPrice, pumpPrice, _limWarn, _limError);
}

void ReportingModel::storeEntry(std::int64_t tag, const QString& text) {
    if (!_competitorList) {
        return;
    }
    for (const auto& competitor : *_competitorList) {
        if (competitor->bf92CompetitorTextID() == tag) {
            competitor->setPumpPrice_BF92(text);
            competitor->setBf92ToBeReported(true);
            return;
        }
        if (competitor->dieselCompetitorTextID() == tag) {
            competitor->setPumpPrice_Diesel(text);
            competitor->setDieselToBeReported(true);
            return;
        }
    }
}

PriceReport ReportingModel::buildReport(const QString& employeeID) const {
    if (!_competitorList || _competitorList->empty()) {
        return {};
    }
    return buildPriceReport(ownStation(), *_competitorList, employeeID);
}

void ReportingModel::reportHandedOver(const PriceReport& report, std::int64_t id) {
    // The outbox owns the report now; a second press must not send it twice.
    clearReportedMarks(report);
    _reportsUnderWay.push_back(id);
}

bool ReportingModel::reportSettled(std::int64_t id) {
    const auto found = std::find(_reportsUnderWay.begin(), _reportsUnderWay.end(), id);
    if (found == _reportsUnderWay.end()) {
        return false;
    }
    _reportsUnderWay.erase(found);
    return _reportsUnderWay.empty();
}
