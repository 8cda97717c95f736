/*
 * Builds station records from plain field sets and drives the reporting screen for the tests. A
 * test takes a list from demoStations, may alter it, and passes it to open, which sets up the
 * controller and pushes it on the navigation stack that SetUp has prepared. After that the input
 * helpers find a competitor's entry field by its tag and work the number pad by taps. The helpers
 * report a step that could not be made by null or false, so the calling test has to check the
 * result.
 */
#include "ReportingFixture.h"

#include "SQLDataController.h"
#include "StationListStructure.h"
#include "UINavigationController.h"
#include "UITableView.h"
#include "UITextField.h"

// Copies the fields one by one into a new record, unchanged. Numbers stay text here, prices with a
// decimal comma such as "11,39", and a field left out of the initializer arrives as an empty
// string. Tests use that to make a station without limits or without a company.
std::shared_ptr<ServiceStationStructure> makeStation(const StationFields& fields) {
    auto station = std::make_shared<ServiceStationStructure>();
    station->setCompany(fields.company);
    station->setShortID(fields.shortID);
    station->setBAccount(fields.bAccount);
    station->setAddress(fields.address);
    station->setPostalcode(fields.postalcode);
    station->setCity(fields.city);
    station->setDistance(fields.distance);
    station->setListPrice_BF92(fields.listBF92);
    station->setListPrice_Diesel(fields.listDiesel);
    station->setPumpPrice_BF92(fields.pumpBF92);
    station->setPumpPrice_Diesel(fields.pumpDiesel);
    station->setReportedCompetitorPrice_BF92(fields.reportedBF92);
    station->setReportedCompetitorPrice_Diesel(fields.reportedDiesel);
    station->setValidationLimit_warning(fields.limitWarning);
    station->setValidationLimit_error(fields.limitError);
    return station;
}

std::shared_ptr<ServiceStationList> demoStations() {
    // Designated initializers must follow the order in which StationFields declares its members.
    // The own station gets no account, distance or reported prices, and it is the one record here
    // that carries the limits.
    StationFields own{.company = QStringLiteral("Tolva"),
                      .shortID = QStringLiteral("1234"),
                      .address = QStringLiteral("Havnevej 3"),
                      .postalcode = QStringLiteral("6000"),
                      .city = QStringLiteral("Nordby"),
                      .listBF92 = QStringLiteral("11,39"),
                      .listDiesel = QStringLiteral("10,19"),
                      .pumpBF92 = QStringLiteral("11,09"),
                      .pumpDiesel = QStringLiteral("9,89"),
                      .limitWarning = QStringLiteral("50"),
                      .limitError = QStringLiteral("300")};
    // Fills in what the competitors share and takes only the differing values as arguments. The
    // short ID serves as the account too. The list and pump prices are filled on purpose: a test
    // checks that the screen empties them, which would prove nothing if they started empty.
    auto competitor = [](const char* company, const char* shortID, const char* address,
                         const char* distance, const char* bf92, const char* diesel) {
        return makeStation({.company = QString::fromUtf8(company),
                            .shortID = QString::fromUtf8(shortID),
                            .bAccount = QString::fromUtf8(shortID),
                            .address = QString::fromUtf8(address),
                            .postalcode = QStringLiteral("6000"),
                            .city = QStringLiteral("Nordby"),
                            .distance = QString::fromUtf8(distance),
                            .listBF92 = QStringLiteral("11,50"),
                            .listDiesel = QStringLiteral("10,30"),
                            .pumpBF92 = QStringLiteral("11,20"),
                            .pumpDiesel = QStringLiteral("10,00"),
                            .reportedBF92 = QString::fromUtf8(bf92),
                            .reportedDiesel = QString::fromUtf8(diesel)});
    };
    // Order matters: the first record is the own station and the rest are the competitors. With
    // entry tags counted from 1, Halvik gets 1 and 2, Vestrum 3 and 4, Orka-Z 5 and 6. Orka-Z has
    // no reported BF92 price, so the list also holds a competitor with one price missing.
    return std::make_shared<ServiceStationList>(ServiceStationList{
        makeStation(own),
        competitor("Halvik", "55501", "Skolevej 20", "850", "11,05", "9,95"),
        competitor("Vestrum", "55502", "Ringvejen 112", "1200", "11,15", "9,99"),
        competitor("Orka-Z", "55503", "Industrivej 7", "2300", "", "10,05"),
    });
}

// For n = 4 this gives account 55504, address "Torvet 4" and distance 1600. The numbers 1 to 3
// would repeat the accounts that demoStations already uses.
std::shared_ptr<ServiceStationStructure> extraCompetitor(int n) {
    return makeStation({.company = QStringLiteral("Pilo"),
                        .shortID = QStringLiteral("5550%1").arg(n),
                        .bAccount = QStringLiteral("5550%1").arg(n),
                        .address = QStringLiteral("Torvet %1").arg(n),
                        .postalcode = QStringLiteral("6000"),
                        .city = QStringLiteral("Nordby"),
                        .distance = QStringLiteral("%1").arg(n * 400),
                        .reportedBF92 = QStringLiteral("11,25"),
                        .reportedDiesel = QStringLiteral("9,95")});
}

// The base set-up has to run first, as an override replaces it. The navigation stack made after it
// is what open pushes on.
void ReportingScreenTest::SetUp() {
    ScreenTest::SetUp();
    showNavigationOverAPlainRoot();
}

PrisIndberetningViewController*
ReportingScreenTest::open(std::shared_ptr<ServiceStationList> stations, bool isFirstLogin) {
    // The list, the flag and the employee are set before the push, since showing the screen loads
    // it from them. The caller's own pointer still refers to the same list and records, so a test
    // can look afterwards at what the screen did to them.
    auto* reporting = new PrisIndberetningViewController;
    reporting->setServiceStationList(std::move(stations));
    reporting->setIsFirstLogin(isFirstLogin);
    auto employee = std::make_shared<Employee>();
    employee->setEmployeeID(QStringLiteral("4711"));
    employee->setEmployeeType(QStringLiteral("SS"));
    reporting->setEmployee(employee);
    navigation()->pushViewController(reporting, true);
    // The push is animated, so this waits for its end before returning. Tests can then look up
    // labels, alerts and presented screens at once.
    driver->waitForTransitions();
    TouchDriver::settle();
    return reporting;
}

// Null when the top controller is of another type, for example after a sign-out has gone back to
// the root.
PrisIndberetningViewController* ReportingScreenTest::screen() const {
    return qobject_cast<PrisIndberetningViewController*>(navigation()->topViewController());
}

// The assertion needs a void function, and when it fails it leaves only this helper: the test is
// marked as failed but runs on.
void ReportingScreenTest::storeStation(const QString& stationID, const QString& segment) {
    auto entry = std::make_shared<StationListStructure>();
    entry->setShortID(stationID);
    entry->setSegment(segment);
    ASSERT_TRUE(SQLDataController::connection().PersistStationList({entry}));
}

UITextField* competitorEntryField(const TouchDriver& driver, std::int64_t tag) {
    auto* table = driver.find<UITableView>(QStringLiteral("competitorView"));
    if (!table) {
        return nullptr;
    }
    // Tag and visibility must both match, so a hidden field that still carries the tag is passed
    // over. Searching inside the competitor table keeps fields elsewhere on the screen out of the
    // result.
    for (UITextField* field : table->findChildren<UITextField*>()) {
        if (field->tag() == tag && field->isVisible()) {
            return field;
        }
    }
    return nullptr;
}

bool ReportingScreenTest::enterOnNumberPad(std::int64_t tag, const QStringList& keys) {
    UITextField* field = entryField(tag);
    // A tap that lands but does not give the field the focus counts as a failure too, because the
    // keys would then not go to this field.
    if (!field || !driver->tap(field) || !field->isFirstResponder()) {
        return false;
    }
    driver->waitForTransitions();
    // The first key that cannot be tapped ends the entry. The pad is then still open and the keys
    // before it have been typed.
    for (const QString& key : keys) {
        if (!driver->tapNumberPadKey(key)) {
            return false;
        }
    }
    // The result is kept until the closing transition is over, so the caller meets a screen at
    // rest whether or not the tap worked.
    const bool done = driver->tap(QStringLiteral("btnFaerdig"));
    driver->waitForTransitions();
    return done;
}

// Splits the text into single characters, so "1105" becomes four key taps. A named key such as
// "delete" would be split as well and needs the list overload. An empty text just opens the pad
// and closes it.
bool ReportingScreenTest::enterOnNumberPad(std::int64_t tag, const QString& digits) {
    QStringList keys;
    for (const QChar digit : digits) {
        keys.append(QString(digit));
    }
    return enterOnNumberPad(tag, keys);
}

bool ReportingScreenTest::tapReportButton() {
    return driver->tap(QStringLiteral("btnIndberet"));
}
