/*
 * Runs the built program as a child process and checks how it ends when a setting, the data folder
 * or the display is unusable, and what it prints for --version and --show-config. SetUp points the
 * XDG folders into a temporary folder and prepares two bad files. A case then adjusts the
 * environment or the system settings file, which has to happen before the program starts, and
 * run() returns the exit status and the error output. The last case starts the program itself
 * because it reads standard output instead.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The real program stops before any window when it cannot work as configured: exit status 2 and
// one line that names the problem and where the bad value came from.
namespace {

struct Outcome {
    // A program that crashed or was killed is reported as -1, which cannot be mistaken for the
    // statuses 1 and 2 that the cases expect.
    int exitCode = -1;
    QString errors;
};

class StartupFailure : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        environment.insert("XDG_CONFIG_HOME", folder.filePath("home"));
        environment.insert("XDG_CONFIG_DIRS", folder.filePath("site"));
        environment.insert("XDG_DATA_HOME", folder.filePath("data"));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        // Else Qt says on stderr that it makes one, where only the program's own line belongs.
        ASSERT_TRUE(QDir(folder.path()).mkdir("run"));
        // Qt also warns about a runtime folder that is open to others, so access is limited to the
        // owner.
        ASSERT_TRUE(QFile::setPermissions(folder.filePath("run"),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        environment.insert("XDG_RUNTIME_DIR", folder.filePath("run"));
        // A value set in the shell that runs the tests would otherwise reach the program and
        // compete with the one a case provides.
        environment.remove("PRICE_SERVICE_URL");
        QFile text(folder.filePath("text.pem"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("-----BEGIN CERTIFICATE-----\nbm90IGEgY2VydGlmaWNhdGU=\n"
                   "-----END CERTIFICATE-----\n");
        // An empty ordinary file. A folder asked for beneath it, plain/device, cannot be made
        // whatever rights the user has, so the case also holds when the tests run as root.
        QFile plain(folder.filePath("plain"));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    }

    // Should a check let the program through, it paints its first picture and ends.
    Outcome run(const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(TOLVAVALDOR_PROGRAM),
                      QStringList{"--exit-after-first-paint"} + arguments);
        // After a minute the program is killed and then waited for again, so that the QProcess is
        // not destroyed while its program still runs. The kill counts as a crash exit, which makes
        // the outcome -1.
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
        }
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromLocal8Bit(process.readAllStandardError())};
    }

    // The QSettings is a temporary whose destructor writes the file at the end of the statement,
    // so a program started next finds the value there. A named object kept alive could still hold
    // it unwritten.
    void provision(const QString& key, const QVariant& value) {
        QSettings(folder.filePath("site/tolvavaldor/tolvavaldor.conf"), QSettings::IniFormat)
            .setValue(key, value);
    }

    QTemporaryDir folder;
    // A copy of the test's own environment: changes here reach the programs started with it, not
    // the test process.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

TEST_F(StartupFailure, EachBadSettingEndsWithStatusTwoAndOneLineNamingIt) {
    const QString data = "--data-dir=" + folder.filePath("device");
    const struct {
        QStringList arguments;
        const char* variable;
        const char* setting;
        QString line;
    } cases[] = {
        {{"--service-url", "not a url", data},
         nullptr,
         nullptr,
         "tolvavaldor: the price service URL \"not a url\" (command line --service-url) is not an "
         "http or https URL\n"},
        {{data},
         "ftp://priser.example",
         nullptr,
         "tolvavaldor: the price service URL \"ftp://priser.example\" (environment "
         "PRICE_SERVICE_URL) is not an http or https URL\n"},
        {{data},
         nullptr,
         "https://",
         "tolvavaldor: the price service URL \"https://\" (system file " +
             folder.filePath("site/tolvavaldor/tolvavaldor.conf") +
             ") is not an http or https URL\n"},
        {{"--ca-file", folder.filePath("missing.pem"), data},
         nullptr,
         nullptr,
         "tolvavaldor: the certificate authority file " + folder.filePath("missing.pem") +
             " (command line --ca-file) does not exist\n"},
        {{"--ca-file", folder.filePath("text.pem"), data},
         nullptr,
         nullptr,
         "tolvavaldor: the certificate authority file " + folder.filePath("text.pem") +
             " (command line --ca-file) holds no PEM certificate\n"},
        {{"--data-dir", folder.filePath("plain/device")},
         nullptr,
         nullptr,
         "tolvavaldor: the data folder " + folder.filePath("plain/device") +
             " cannot be made: Not a directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        // The cases share one folder and one environment, so what an earlier one set is cleared
        // first. Otherwise the ftp address of the second case would still be set for the third,
        // which expects the system file to be named as the source.
        QFile::remove(folder.filePath("site/tolvavaldor/tolvavaldor.conf"));
        environment.remove("PRICE_SERVICE_URL");
        if (c.variable) {
            environment.insert("PRICE_SERVICE_URL", c.variable);
        }
        if (c.setting) {
            provision("serviceURL", c.setting);
        }
        const Outcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.exitCode, 2);
        // The whole error output is compared, so an extra line from the program or from Qt fails
        // the case too.
        EXPECT_EQ(outcome.errors, c.line);
    }
    EXPECT_FALSE(QDir(folder.filePath("data")).exists()) << "no data was written";
}

TEST_F(StartupFailure, AProvisionedAuthorityFileThatIsMissingStopsTheStartToo) {
    provision("caCertificates", QStringList{folder.filePath("gone.pem")});
    const Outcome outcome = run({"--data-dir", folder.filePath("device")});
    EXPECT_EQ(outcome.exitCode, 2);
    // The path and the source are checked together: the message has to trace the missing file to
    // the system settings, not to the command line.
    EXPECT_TRUE(outcome.errors.contains(folder.filePath("gone.pem") + " (system file"))
        << outcome.errors.toStdString();
}

TEST_F(StartupFailure, WithoutADisplayOneLineAndNoAbort) {
    // The offscreen platform needs no display, so its choice has to go along with both display
    // variables. The status expected here is 1, not the 2 of a bad setting.
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    const Outcome outcome = run({"--data-dir", folder.filePath("device")});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.errors, "tolvavaldor: no display to open a window on: neither DISPLAY nor "
                              "WAYLAND_DISPLAY is set\n");
}

TEST_F(StartupFailure, VersionAndConfigurationAreShownWithoutStarting) {
    QProcess process;
    process.setProcessEnvironment(environment);
    provision("serviceURL", "https://priser.example");
    process.start(QStringLiteral(TOLVAVALDOR_PROGRAM), {"--version"});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()),
              QStringLiteral("tolvavaldor %1 (build %2)\n")
                  .arg(TOLVAVALDOR_TEST_VERSION, TOLVAVALDOR_TEST_BUILD));

    // The same QProcess can start again because its first program has finished, and the first
    // output has already been read.
    process.start(QStringLiteral(TOLVAVALDOR_PROGRAM), {"--show-config"});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
    const QString shown = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(shown.contains("serviceURL = https://priser.example (system file " +
                               folder.filePath("site/tolvavaldor/tolvavaldor.conf") + ")\n"))
        << shown.toStdString();
    // The case provisions only serviceURL, so these two settings must show their built-in values
    // and say so.
    EXPECT_TRUE(shown.contains("reportStaleAfterHours = 12 (default)\n")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("reportKeepDays = 7 (default)\n")) << shown.toStdString();
}

} // namespace
