#pragma once

#include "PriceValidation.h"
#include "ReportBody.h"
#include "ServiceStationStructure.h"

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// What the reporting screen shows and works on, without the screen: the stations handed over,
// the station reported for, its competitors with the entries made for them, the validation
// limits, the station chosen through the favourites, and the reports handed to the outbox whose
// first outcome has not come yet. The screen forwards its handlers here and shows the outcome.
class ReportingModel {
public:
    // First the station reported for, then its competitors in the service's order. A station-data
    // request puts the service client's list here, which its reply fills; the competitors stay
    // as derived until the next load.
    const std::shared_ptr<ServiceStationList>& serviceStationList() const {
        return _serviceStationList;
    }
    void setServiceStationList(std::shared_ptr<ServiceStationList> stations);

    // A load, step by step in the screen's order.
    // The first station of the list becomes the station reported for; none when it is empty.
    void takeOwnStation();
    // No load has run yet (or the state was dropped since).
    bool isFirstLoad() const { return !_chosenTolvaServiceStationID; }
    // The first load's start: no station chosen, no competitors, no limits.
    void beginFirstLoad();
    // The limits of the station reported for, 0 where it has none.
    void readLimits();
    // A limit of 0 becomes its fallback (50 and 300 øre); false when neither was 0.
    bool applyFallbackLimits();
    // A station is attached when the station reported for names its company.
    bool isStationAttached() const;
    // The attached station without a number of its own takes the one chosen through the
    // favourites.
    void attachStation();
    // Without a station nothing of an earlier one stays: its competitors would take entries
    // checked against no station, for a report with no own station to go with.
    void detachStation();
    // The competitors anew from the list: each gets its pair of tags and nothing entered or
    // waiting; entries made before are gone.
    void UpdateLists();
    // The state of a screen that is left, or that runs low on memory: entries then are stored
    // nowhere and a report sends nothing until the next load. The stations handed over and the
    // reports under way stay.
    void cleanUp();

    const std::shared_ptr<ServiceStationStructure>& myPrimeStation() const {
        return _myPrimeStation;
    }
    // The station reported for, or one with empty fields when there is none: no prices, no
    // limits, no company.
    const ServiceStationStructure& ownStation() const;
    const std::optional<ServiceStationList>& competitorList() const { return _competitorList; }
    std::int32_t limWarn() const { return _limWarn; }
    std::int32_t limError() const { return _limError; }

    // None before the first load, the empty text after it, the picked favourite's station number
    // once one was picked.
    const std::optional<QString>& chosenTolvaServiceStationID() const {
        return _chosenTolvaServiceStationID;
    }
    void setChosenTolvaServiceStationID(const QString& stationID) {
        _chosenTolvaServiceStationID = stationID;
    }

    // Counts the competitor list's rebuilds, and the drops of the state. An entry field carries
    // the count it was made with, so an entry whose editing ends after a rebuild is not stored in
    // a competitor of the new list that happens to have the same tag.
    quint64 listGeneration() const { return _listGeneration; }
    bool isOfCurrentList(quint64 generation) const { return generation == _listGeneration; }

    // How many competitors other than the one owning `tag` have entries waiting, counting the
    // one owning `entryBeingMade` (0 for none), whose entry is stored when its editing ends.
    int otherCompetitorsWaiting(std::int64_t tag, std::int64_t entryBeingMade) const;
    // An entry typed into the field tagged `tag` (odd BF92, even Diesel) against the station
    // reported for and the limits.
    PriceCheck checkEntry(std::int64_t tag, const QString& text) const;
    // An accepted entry goes to the competitor owning the tag and waits to be reported.
    void storeEntry(std::int64_t tag, const QString& text);

    // The report of the entries waiting; its body is empty when none waits.
    PriceReport buildReport(const QString& employeeID) const;
    // The outbox has the report as `id`: its entries no longer wait, and it is under way until
    // its first outcome.
    void reportHandedOver(const PriceReport& report, std::int64_t id);
    // A report's first outcome came; true when it was the last one under way. Reports this
    // screen did not hand over are not its own.
    bool reportSettled(std::int64_t id);
    const std::vector<std::int64_t>& reportsUnderWay() const { return _reportsUnderWay; }

private:
    std::shared_ptr<ServiceStationList> _serviceStationList;
    std::shared_ptr<ServiceStationStructure> _myPrimeStation;
    std::optional<ServiceStationList> _competitorList;
    std::optional<QString> _chosenTolvaServiceStationID;
    std::int32_t _limWarn = 0;
    std::int32_t _limError = 0;
    quint64 _listGeneration = 0;
    std::vector<std::int64_t> _reportsUnderWay;
};
