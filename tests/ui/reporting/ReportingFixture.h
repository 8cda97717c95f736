#pragma once

#include "PrisIndberetningViewController.h"
#include "ScreenTest.h"
#include "ServiceStationStructure.h"
#include "TouchDriver.h"

#include <cstdint>
#include <memory>

// A station record as a sign-in reply gives it.
struct StationFields {
    QString company{};
    QString shortID{};
    QString bAccount{};
    QString address{};
    QString postalcode{};
    QString city{};
    QString distance{};
    QString listBF92{};
    QString listDiesel{};
    QString pumpBF92{};
    QString pumpDiesel{};
    QString reportedBF92{};
    QString reportedDiesel{};
    QString limitWarning{};
    QString limitError{};
};
std::shared_ptr<ServiceStationStructure> makeStation(const StationFields& fields);

// Station 1234 with its limits 50/300 and its three competitors, as the development service has
// them.
std::shared_ptr<ServiceStationList> demoStations();
// The competitor entry field on display with that tag (2k-1 BF92, 2k Diesel of the k-th
// competitor), or null.
UITextField* competitorEntryField(const TouchDriver& driver, std::int64_t tag);

// A further competitor for the list, numbered `n` (account 5550n).
std::shared_ptr<ServiceStationStructure> extraCompetitor(int n);

// The reporting screen pushed over a root screen of a navigation stack in the key window (a
// LogOutWindow, so the idle time-out is the app's own), on a fresh documents directory.
class ReportingScreenTest : public ScreenTest {
protected:
    void SetUp() override;

    // Hands the stations over as the sign-in screen does and shows the screen.
    PrisIndberetningViewController* open(std::shared_ptr<ServiceStationList> stations,
                                         bool isFirstLogin = false);
    PrisIndberetningViewController* screen() const;
    // The stored station list entry that gives a station its brand.
    void storeStation(const QString& stationID, const QString& segment);
    UITextField* entryField(std::int64_t tag) const { return competitorEntryField(*driver, tag); }
    // Taps the field, types the keys on the number pad ("delete" for the delete key) and taps
    // the bar's done control; false when a step could not be made.
    bool enterOnNumberPad(std::int64_t tag, const QStringList& keys);
    bool enterOnNumberPad(std::int64_t tag, const QString& digits);
    bool tapReportButton();
};
