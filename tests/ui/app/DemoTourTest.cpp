#include "DevServiceProcess.h"
#include "QtPrinters.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

// The app's demo tour as the run script starts it: a process of its own, offscreen, against the
// development service; it must end by itself, say what it did and leave a picture per screen.
namespace {

struct TourRun {
    int exitCode = -1;
    QString output;
};

TourRun runTour(const QString& serviceURL, const QString& folder, const QString& dataDir,
                const QStringList& more = {}) {
    QProcess tour;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    tour.setProcessEnvironment(environment);
    tour.setProcessChannelMode(QProcess::MergedChannels);
    const QStringList arguments = QStringList{QStringLiteral("--service-url"), serviceURL,
                                              QStringLiteral("--data-dir"),    dataDir,
                                              QStringLiteral("--tour"),        folder} +
                                  more;
    tour.start(QStringLiteral(TOLVAVALDOR_PROGRAM), arguments);
    if (!tour.waitForFinished(60000)) {
        tour.kill();
        tour.waitForFinished(5000);
        return {};
    }
    return {tour.exitCode(), QString::fromUtf8(tour.readAll())};
}

TEST(DemoTour, SignsInShowsTheScreensSignsOutAndLeavesAPicturePerScreen) {
    DevServiceProcess service;
    ASSERT_TRUE(service.isRunning());
    QTemporaryDir folder;
    const QString pictures = folder.filePath(QStringLiteral("tour"));

    const TourRun run =
        runTour(service.baseURL().toString(), pictures, folder.filePath(QStringLiteral("device")));

    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("the pictures are in ") + pictures));
    // A quiet log: where the requests go, but no trace of the calls or the bodies.
    EXPECT_TRUE(run.output.contains(QStringLiteral("request: ") + service.baseURL().toString()))
        << run.output.toStdString();
    for (const QString& trace :
         {QStringLiteral("-[PrisIndberetningViewController"),
          QStringLiteral("connectionDidFinishLoading"), QStringLiteral("warn: "),
          QStringLiteral("count relatedStations")}) {
        EXPECT_FALSE(run.output.contains(trace)) << trace.toStdString();
    }
    const QStringList expected = {
        QStringLiteral("01-login.png"),
        QStringLiteral("02-information.png"),
        QStringLiteral("03-reporting.png"),
        QStringLiteral("04-numberpad.png"),
        QStringLiteral("05-accepted.png"),
        QStringLiteral("06-warning.png"),
        QStringLiteral("07-error.png"),
        QStringLiteral("08-verdict.png"),
        QStringLiteral("09-no-station.png"),
        QStringLiteral("10-station-list.png"),
        QStringLiteral("11-station-list-search.png"),
        QStringLiteral("12-station-list-editing.png"),
        QStringLiteral("13-picker.png"),
        QStringLiteral("14-picked.png"),
        QStringLiteral("15-last-competitor.png"),
        QStringLiteral("16-signed-out.png"),
        QStringLiteral("17-report-waiting.png"),
        QStringLiteral("18-report-delivered.png"),
        QStringLiteral("19-history.png"),
    };
    const QString phone = QStringLiteral("20-phone-720x1440.png");
    EXPECT_EQ(QDir(pictures).entryList(QDir::Files, QDir::Name), expected + QStringList{phone});
    for (const QString& name : expected) {
        EXPECT_EQ(QImage(QDir(pictures).filePath(name)).size(), QSize(320, 480))
            << name.toStdString();
    }
    // The phone's picture fills its screen, the number pad's last row at the bottom edge: the
    // light face of the "0" key in the bottom row's middle.
    const QImage onPhone(QDir(pictures).filePath(phone));
    EXPECT_EQ(onPhone.size(), QSize(720, 1440));
    EXPECT_GT(qGray(onPhone.pixel(360, 1430)), 200);
    // The password is typed on the text keyboard, which the sign-in picture shows under the form:
    // the light face of a letter key where the screen is otherwise dark blue.
    const QImage signIn(QDir(pictures).filePath(QStringLiteral("01-login.png")));
    EXPECT_GT(qGray(signIn.pixel(150, 312)), 200);
}

TEST(DemoTour, WritesTheTraceLinesUnchangedWhenVerbose) {
    DevServiceProcess service;
    ASSERT_TRUE(service.isRunning());
    QTemporaryDir folder;

    const TourRun run =
        runTour(service.baseURL().toString(), folder.filePath(QStringLiteral("tour")),
                folder.filePath(QStringLiteral("device")), {QStringLiteral("--verbose")});

    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    const QStringList lines = run.output.split(QLatin1Char('\n'));
    for (const QString& trace :
         {QStringLiteral("-[PrisIndberetningViewController PriceUpdated:]"),
          QStringLiteral("connectionDidFinishLoading status=200 length="),
          QStringLiteral("warn: 50, err: 300"), QStringLiteral("count relatedStations: 2")}) {
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
            return line.startsWith(trace);
        })) << trace.toStdString();
    }
}

TEST(DemoTour, EndsWithAClearFailureWhenNoServiceAnswers) {
    QTemporaryDir folder;
    // A port nothing listens on: the service's own, closed again.
    QUrl closed;
    {
        DevServiceProcess service;
        ASSERT_TRUE(service.isRunning());
        closed = service.baseURL();
    }
    const TourRun run = runTour(closed.toString(), folder.filePath(QStringLiteral("tour")),
                                folder.filePath(QStringLiteral("device")));

    EXPECT_EQ(run.exitCode, 1) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("tour failed: ")) &&
                run.output.contains(QStringLiteral("[alert \"Forbindelse\"")))
        << run.output.toStdString();
}

} // namespace
