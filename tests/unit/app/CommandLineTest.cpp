#include "CommandLine.h"

#include <gtest/gtest.h>

#include <ostream>

// The app's command line: the options it takes, in both spellings, and clear errors otherwise.
namespace {

TEST(CommandLine, TakesEachOptionWithItsValueInEitherSpelling) {
    const CommandLine line = parseCommandLine(
        {QStringLiteral("--service-url"), QStringLiteral("http://127.0.0.1:9000"),
         QStringLiteral("--data-dir=/tmp/app data"), QStringLiteral("--tour"),
         QStringLiteral("/tmp/tour"), QStringLiteral("--scale=2"),
         QStringLiteral("--exit-after-first-paint"), QStringLiteral("--exit-when-ready"),
         QStringLiteral("--verbose"), QStringLiteral("--fullscreen"), QStringLiteral("--ca-file"),
         QStringLiteral("company-ca.pem")});
    EXPECT_TRUE(line.error.isEmpty()) << line.error.toStdString();
    EXPECT_EQ(line.serviceURL, QStringLiteral("http://127.0.0.1:9000"));
    EXPECT_EQ(line.dataDir, QStringLiteral("/tmp/app data"));
    EXPECT_EQ(line.tourDir, QStringLiteral("/tmp/tour"));
    EXPECT_EQ(line.caFile, QStringLiteral("company-ca.pem"));
    EXPECT_EQ(line.scale, 2.0);
    EXPECT_TRUE(line.exitAfterFirstPaint);
    EXPECT_TRUE(line.exitWhenReady);
    EXPECT_TRUE(line.verbose);
    EXPECT_TRUE(line.fullScreen);
    EXPECT_FALSE(line.help);
}

TEST(CommandLine, NothingGivenMeansTheDefaults) {
    const CommandLine line = parseCommandLine({});
    EXPECT_TRUE(line.error.isEmpty());
    EXPECT_FALSE(line.serviceURL || line.dataDir || line.caFile || line.tourDir || line.scale ||
                 line.help || line.exitAfterFirstPaint || line.exitWhenReady || line.verbose ||
                 line.fullScreen);
}

TEST(CommandLine, AsksForHelp) {
    EXPECT_TRUE(parseCommandLine({QStringLiteral("--help")}).help);
    EXPECT_TRUE(parseCommandLine({QStringLiteral("-h")}).help);
    EXPECT_TRUE(parseCommandLine({QStringLiteral("--version")}).version);
    EXPECT_TRUE(parseCommandLine({QStringLiteral("--show-config")}).showConfig);
    const QString usage = usageText(QStringLiteral("tolvavaldor"));
    for (const char* named :
         {"--service-url URL", "~/.config/tolvavaldor/tolvavaldor.conf",
          "/etc/xdg/tolvavaldor/tolvavaldor.conf", "serviceURL", "allowInsecureHttp",
          "caCertificates", "reportStaleAfterHours", "reportKeepDays"}) {
        EXPECT_TRUE(usage.contains(QLatin1String(named))) << named;
    }
}

struct BadLine {
    QStringList arguments;
    QString error;
};

void PrintTo(const BadLine& line, std::ostream* out) {
    *out << line.arguments.join(QLatin1Char(' ')).toStdString();
}

class CommandLineErrors : public testing::TestWithParam<BadLine> {};

TEST_P(CommandLineErrors, NamesWhatIsWrong) {
    EXPECT_EQ(parseCommandLine(GetParam().arguments).error.toStdString(),
              GetParam().error.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    BadLines, CommandLineErrors,
    testing::Values(
        BadLine{{QStringLiteral("--colour"), QStringLiteral("blue")},
                QStringLiteral("unknown option --colour")},
        BadLine{{QStringLiteral("stray")}, QStringLiteral("unknown option stray")},
        BadLine{{QStringLiteral("--service-url")}, QStringLiteral("--service-url needs a value")},
        BadLine{{QStringLiteral("--data-dir="), QStringLiteral("--tour"), QStringLiteral("x")},
                QStringLiteral("--data-dir needs a value")},
        BadLine{{QStringLiteral("--tour"), QStringLiteral("--scale"), QStringLiteral("2")},
                QStringLiteral("--tour needs a value")},
        BadLine{{QStringLiteral("--scale"), QStringLiteral("0")},
                QStringLiteral("--scale 0: give a number above 0, at most 8")},
        BadLine{{QStringLiteral("--scale=9")},
                QStringLiteral("--scale 9: give a number above 0, at most 8")},
        BadLine{{QStringLiteral("--exit-after-first-paint=1")},
                QStringLiteral("--exit-after-first-paint takes no value")},
        BadLine{{QStringLiteral("--version=2")}, QStringLiteral("--version takes no value")},
        BadLine{{QStringLiteral("--exit-when-ready=yes")},
                QStringLiteral("--exit-when-ready takes no value")},
        BadLine{{QStringLiteral("--verbose=yes")}, QStringLiteral("--verbose takes no value")},
        BadLine{{QStringLiteral("--fullscreen=1")}, QStringLiteral("--fullscreen takes no value")},
        BadLine{{QStringLiteral("--exit-after-first-paint"), QStringLiteral("now")},
                QStringLiteral("unknown option now")},
        BadLine{{QStringLiteral("--scale"), QStringLiteral("big")},
                QStringLiteral("--scale big: give a number above 0, at most 8")}));

} // namespace
