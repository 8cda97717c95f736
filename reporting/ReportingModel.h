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

    // What a load found, for the screen to show.
    struct LoadOutcome {
        bool firstRun = false;       // the heading bars are to be built
        bool fallbackLimits = false; // a limit was missing and fell back
        bool stationAttached = false;
    };
    // A load, when the screen's view is built and after each station-data reply: the first
    // station of the list is the station reported for. The first run (or the first after the
    // state was dropped) reads the limits from it; a limit of 0 falls back to 50 or 300 øre. With
    // a station attached the competitors are derived anew; without one there are none.
    LoadOutcome load();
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
    // The competitors anew from the list: each gets its pair of tags and nothing entered or
    // waiting; entries made before are gone.
    void UpdateLists();
    void readLimits();
    bool applyFallbackLimits();
    // Without a station nothing of an earlier one stays: its competitors would take entries
    // checked against no station, for a report with no own station to go with.
    void detachStation();

    std::shared_ptr<ServiceStationList> _serviceStationList;
    std::shared_ptr<ServiceStationStructure> _myPrimeStation;
    std::optional<ServiceStationList> _competitorList;
    std::optional<QString> _chosenTolvaServiceStationID;
    std::int32_t _limWarn = 0;
    std::int32_t _limError = 0;
    quint64 _listGeneration = 0;
    std::vector<std::int64_t> _reportsUnderWay;
};
