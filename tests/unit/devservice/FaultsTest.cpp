/*
 * Checks how faults are read from text, written back and kept for each endpoint. parseFault reads
 * a mode such as "status:500", parseFaultSetting reads the same with an endpoint name and "=" in
 * front, faultName gives the mode text back, and FaultTable holds the current fault of an
 * endpoint. Text that does not fit gives std::nullopt, which is not the same as Fault{}, the value
 * of "none".
 */
#include "Faults.h"

#include <gtest/gtest.h>

namespace {

using Kind = Fault::Kind;

struct ModeCase {
    const char* mode;
    std::optional<Fault> fault;
};

// The quotes make an empty mode or a stray space visible in the test output.
void PrintTo(const ModeCase& mode, std::ostream* out) {
    *out << '"' << mode.mode << '"';
}

class DevServiceFaultMode : public testing::TestWithParam<ModeCase> {};

TEST_P(DevServiceFaultMode, Parses) {
    EXPECT_EQ(parseFault(QString::fromUtf8(GetParam().mode)), GetParam().fault)
        << "mode: " << GetParam().mode;
}

// The refused values sit just outside the limits: 99 and 600 for a status, -1 and 600001 for a
// delay. A sign, a space or a letter among the digits is refused as well, so the number must be
// checked more strictly than a plain conversion does. Names are case-sensitive, and "truncate"
// takes no number.
INSTANTIATE_TEST_SUITE_P(
    Cases, DevServiceFaultMode,
    testing::Values(ModeCase{"none", Fault{}}, ModeCase{"status:500", Fault{Kind::Status, 500}},
                    ModeCase{"status:404", Fault{Kind::Status, 404}},
                    ModeCase{"status:200", Fault{Kind::Status, 200}},
                    ModeCase{"delay:0", Fault{Kind::Delay, 0}},
                    ModeCase{"delay:1500", Fault{Kind::Delay, 1500}},
                    ModeCase{"delay:600000", Fault{Kind::Delay, 600000}},
                    ModeCase{"notjson", Fault{Kind::NotJson, 0}},
                    ModeCase{"truncate", Fault{Kind::Truncate, 0}},
                    ModeCase{"drop", Fault{Kind::Drop, 0}}, ModeCase{"", std::nullopt},
                    ModeCase{"status:", std::nullopt}, ModeCase{"status:99", std::nullopt},
                    ModeCase{"status:600", std::nullopt}, ModeCase{"status:+500", std::nullopt},
                    ModeCase{"status: 500", std::nullopt}, ModeCase{"status:5x0", std::nullopt},
                    ModeCase{"delay:-1", std::nullopt}, ModeCase{"delay:600001", std::nullopt},
                    ModeCase{"Drop", std::nullopt}, ModeCase{"truncate:1", std::nullopt}));

TEST(DevServiceFaultSetting, NamesOneOfTheFourEndpoints) {
    const std::optional<FaultSetting> login = parseFaultSetting(u"login=status:500");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->endpoint, Endpoint::Login);
    EXPECT_EQ(login->fault, (Fault{Kind::Status, 500}));
    // Builds the setting from endpointName, so the names written and the names read cannot drift
    // apart unnoticed.
    for (Endpoint endpoint : allEndpoints) {
        const QString setting = endpointName(endpoint) + QStringLiteral("=drop");
        ASSERT_TRUE(parseFaultSetting(setting)) << setting.toStdString();
        EXPECT_EQ(parseFaultSetting(setting)->endpoint, endpoint);
    }
    // The endpoint name must match in full and in case, and exactly one "=" may follow it.
    for (const char* bad : {"login", "=drop", "Login=drop", "admin=drop", "ssData/1234=drop",
                            "login=drop=1", "login:drop"}) {
        EXPECT_EQ(parseFaultSetting(QString::fromUtf8(bad)), std::nullopt) << bad;
    }
}

TEST(DevServiceFaultSetting, NameRoundTrips) {
    for (const char* mode : {"none", "status:503", "delay:25", "notjson", "truncate", "drop"}) {
        const std::optional<Fault> fault = parseFault(QString::fromUtf8(mode));
        ASSERT_TRUE(fault) << mode;
        EXPECT_EQ(faultName(*fault), QString::fromUtf8(mode));
    }
}

TEST(DevServiceFaultTable, KeepsOneFaultPerEndpointUntilCleared) {
    FaultTable table;
    table.set(Endpoint::Login, {Kind::Status, 500});
    table.set(Endpoint::SsData, {Kind::Drop, 0});
    // Replaces the Drop set just above; faults for one endpoint do not pile up.
    table.set(Endpoint::SsData, {Kind::Delay, 10});
    EXPECT_EQ(table.fault(Endpoint::Login), (Fault{Kind::Status, 500}));
    EXPECT_EQ(table.fault(Endpoint::SsData), (Fault{Kind::Delay, 10}));
    EXPECT_EQ(table.fault(Endpoint::SsChunk), Fault{});
    // Setting an empty fault is how an endpoint is cleared. It then reads the same as SsChunk,
    // which was never set.
    table.set(Endpoint::Login, Fault{});
    EXPECT_EQ(table.fault(Endpoint::Login), Fault{});
}

} // namespace
