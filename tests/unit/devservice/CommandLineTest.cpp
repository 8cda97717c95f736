#include "CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(DevServiceCommandLine, ServeTakesDataPortAndRepeatedFaults) {
    const CommandLine line =
        parseCommandLine({"serve", "--data", "/tmp/d", "--port", "8123", "--fault",
                          "login=status:500", "--fault", "indberetning=drop"});
    ASSERT_TRUE(line.options) << line.error.toStdString();
    EXPECT_EQ(line.options->command, Options::Command::Serve);
    EXPECT_EQ(line.options->dataDir, QStringLiteral("/tmp/d"));
    EXPECT_EQ(line.options->port, 8123);
    ASSERT_EQ(line.options->faults.size(), 2);
    EXPECT_EQ(line.options->faults[0].endpoint, Endpoint::Login);
    EXPECT_EQ(line.options->faults[0].fault, (Fault{Fault::Kind::Status, 500}));
    EXPECT_EQ(line.options->faults[1].endpoint, Endpoint::Indberetning);
}

TEST(DevServiceCommandLine, PortDefaultsToAFreeOne) {
    const CommandLine line = parseCommandLine({"serve", "--data", "d"});
    ASSERT_TRUE(line.options);
    EXPECT_EQ(line.options->port, 0);
    EXPECT_TRUE(line.options->faults.isEmpty());
    EXPECT_EQ(line.options->stationListSize, 0);
    EXPECT_EQ(
        parseCommandLine({"serve", "--data", "d", "--stations", "20000"}).options->stationListSize,
        20000);
    EXPECT_FALSE(line.options->tls);
    EXPECT_TRUE(parseCommandLine({"serve", "--data", "d", "--tls"}).options->tls);
}

TEST(DevServiceCommandLine, ListingCommands) {
    EXPECT_EQ(parseCommandLine({"reports", "--data", "d"}).options->command,
              Options::Command::Reports);
    EXPECT_EQ(parseCommandLine({"requests", "--data", "d"}).options->command,
              Options::Command::Requests);
}

TEST(DevServiceCommandLine, MistakesAreRefusedWithAReason) {
    const QList<QStringList> mistakes{
        {},
        {"serve"},
        {"serve", "--data"},
        {"serve", "--data", "d", "--port", "65536"},
        {"serve", "--data", "d", "--port", "-1"},
        {"serve", "--data", "d", "--port", "x"},
        {"serve", "--data", "d", "--fault", "login=explode"},
        {"serve", "--data", "d", "--fault", "admin=drop"},
        {"reports", "--data", "d", "--fault", "login=drop"},
        {"requests", "--data", "d", "--port", "1"},
        {"reports", "--data", "d", "--tls"},
        {"publish", "--data", "d"},
        {"serve", "reports", "--data", "d"},
        {"serve", "--data", "d", "--verbose"},
        {"serve", "--data", "d", "--stations", "-5"},
        {"reports", "--data", "d", "--stations", "20000"},
    };
    for (const QStringList& arguments : mistakes) {
        const CommandLine line = parseCommandLine(arguments);
        EXPECT_FALSE(line.options) << arguments.join(' ').toStdString();
        EXPECT_FALSE(line.help);
        EXPECT_FALSE(line.error.isEmpty()) << arguments.join(' ').toStdString();
    }
}

TEST(DevServiceCommandLine, HelpListsCommandsFaultsAndDemoEmployees) {
    EXPECT_TRUE(parseCommandLine({"--help"}).help);
    EXPECT_TRUE(parseCommandLine({"serve", "-h"}).help);
    const QString help = helpText();
    for (const char* text :
         {"serve",    "reports",      "requests", "--data",   "--port",
          "--fault",  "status:CODE",  "delay:MS", "notjson",  "truncate",
          "drop",     "/admin/fault", "4711",     "demo4711", "4712",
          "demo4712", "4713",         "demo4713", "4714",     "pa ss&w=rd+%41"}) {
        EXPECT_TRUE(help.contains(QString::fromUtf8(text))) << text;
    }
}

} // namespace
