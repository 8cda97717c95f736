#include "DevServiceProcess.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <iostream>

#include <gtest/gtest.h>

// `cmake --install` into a temporary root gives files that the desktop's own checkers accept and
// a program that runs from there with a provisioned settings file; the Debian package holds those
// files and no more, depends on no exact Qt version and passes lintian.
namespace {

const QString appID = QStringLiteral(APP_ID);
// The Debian architecture the package is built for (arm64 in the cross build).
const QString architecture = QStringLiteral(PACKAGE_ARCHITECTURE);
const QList<int> iconSizes = {16, 24, 32, 48, 64, 128, 256, 512};

struct ProgramRun {
    int exitCode = -1;
    QString output;
};

ProgramRun run(const QString& program, const QStringList& arguments,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(90000)) {
        process.kill();
        process.waitForFinished(5000);
        return {-1, QStringLiteral("%1 did not end: %2").arg(program, process.errorString())};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

// The machine field of an ELF file's header (EM_X86_64, EM_AARCH64), or -1.
int elfMachine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray head = file.read(20);
    if (head.size() < 20 || !head.startsWith(QByteArray::fromHex("7f454c46"))) {
        return -1;
    }
    return static_cast<unsigned char>(head[18]) | static_cast<unsigned char>(head[19]) << 8;
}

int elfMachineOf(const QString& debianArchitecture) {
    if (debianArchitecture == QLatin1String("amd64")) {
        return 62;
    }
    if (debianArchitecture == QLatin1String("arm64")) {
        return 183;
    }
    return 0;
}

// Every file under `root`, as a path from it.
QStringList filesUnder(const QString& root) {
    QStringList files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files.append(QDir(root).relativeFilePath(it.next()));
    }
    files.sort();
    return files;
}

QStringList expectedFiles() {
    QStringList files = {
        QStringLiteral("usr/bin/tolvavaldor"),
        QStringLiteral("usr/share/applications/%1.desktop").arg(appID),
        QStringLiteral("usr/share/doc/tolvavaldor/changelog.Debian.gz"),
        QStringLiteral("usr/share/doc/tolvavaldor/copyright"),
        QStringLiteral("usr/share/lintian/overrides/tolvavaldor"),
        QStringLiteral("usr/share/man/man1/tolvavaldor.1.gz"),
        QStringLiteral("usr/share/metainfo/%1.metainfo.xml").arg(appID),
    };
    for (const int size : iconSizes) {
        files.append(
            QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(appID));
    }
    files.sort();
    return files;
}

TEST(Installed, FilesValidateAndTheInstalledAppUsesTheProvisionedService) {
    QTemporaryDir root;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DESTDIR"), root.path());
    const ProgramRun install = run(QStringLiteral(CMAKE_PROGRAM),
                                   {QStringLiteral("--install"), QStringLiteral(BUILD_DIR),
                                    QStringLiteral("--prefix"), QStringLiteral("/usr")},
                                   environment);
    ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();
    const QString usr = root.filePath(QStringLiteral("usr"));
    EXPECT_EQ(filesUnder(root.path()), expectedFiles());

    const QString desktopFile =
        root.filePath(QStringLiteral("usr/share/applications/%1.desktop").arg(appID));
    const ProgramRun desktop = run(QStringLiteral("desktop-file-validate"), {desktopFile});
    EXPECT_EQ(desktop.exitCode, 0) << desktop.output.toStdString();
    EXPECT_TRUE(desktop.output.isEmpty()) << desktop.output.toStdString();
    QFile entry(desktopFile);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString entryText = QString::fromUtf8(entry.readAll());
    for (const QString& line :
         {QStringLiteral("Name=Tolva Valdor\n"), QStringLiteral("Exec=tolvavaldor\n"),
          QStringLiteral("Icon=%1\n").arg(appID),
          QStringLiteral("X-Purism-FormFactor=Workstation;Mobile;\n")}) {
        EXPECT_TRUE(entryText.contains(line)) << line.toStdString();
    }

    const ProgramRun metadata =
        run(QStringLiteral("appstreamcli"),
            {QStringLiteral("validate"), QStringLiteral("--no-net"),
             root.filePath(QStringLiteral("usr/share/metainfo/%1.metainfo.xml").arg(appID))});
    EXPECT_EQ(metadata.exitCode, 0) << metadata.output.toStdString();

    for (const int size : iconSizes) {
        const QImage icon(root.filePath(
            QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(appID)));
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
        EXPECT_TRUE(icon.hasAlphaChannel()) << size;
    }

    const ProgramRun manual =
        run(QStringLiteral("man"),
            {QStringLiteral("--warnings"), QStringLiteral("-l"),
             root.filePath(QStringLiteral("usr/share/man/man1/tolvavaldor.1.gz"))});
    EXPECT_EQ(manual.exitCode, 0) << manual.output.toStdString();
    EXPECT_TRUE(manual.output.contains(QStringLiteral("/etc/xdg/tolvavaldor/tolvavaldor.conf")));

    // The system-wide file names the service, as an administrator provisions it; the installed
    // app reads it, fetches the station list from that service and ends once it is stored.
    DevServiceProcess service;
    ASSERT_TRUE(service.isRunning());
    QTemporaryDir work;
    QSettings(work.filePath(QStringLiteral("etc/xdg/tolvavaldor/tolvavaldor.conf")),
              QSettings::IniFormat)
        .setValue(QStringLiteral("serviceURL"), service.baseURL().toString());
    QProcessEnvironment provisioned = QProcessEnvironment::systemEnvironment();
    provisioned.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    provisioned.insert(QStringLiteral("XDG_CONFIG_DIRS"), work.filePath(QStringLiteral("etc/xdg")));
    provisioned.insert(QStringLiteral("XDG_CONFIG_HOME"), work.filePath(QStringLiteral("home")));
    provisioned.remove(QStringLiteral("PRICE_SERVICE_URL"));
    const QString app = QDir(usr).filePath(QStringLiteral("bin/tolvavaldor"));
    const ProgramRun shown = run(app, {QStringLiteral("--show-config")}, provisioned);
    EXPECT_TRUE(shown.output.contains(
        QStringLiteral("serviceURL = %1 (system file").arg(service.baseURL().toString())))
        << shown.output.toStdString();
    const ProgramRun ready =
        run(app,
            {QStringLiteral("--data-dir"), work.filePath(QStringLiteral("device")),
             QStringLiteral("--exit-when-ready")},
            provisioned);
    EXPECT_EQ(ready.exitCode, 0) << ready.output.toStdString();
    EXPECT_TRUE(ready.output.contains(service.baseURL().host())) << ready.output.toStdString();
    EXPECT_TRUE(QFileInfo::exists(work.filePath(QStringLiteral("device/Data/appdb.sqlite3"))));
}

TEST(DebianPackage, HoldsTheAppWithItsFilesAndLibrariesButNotTheService) {
    QTemporaryDir folder;
    const ProgramRun pack =
        run(QStringLiteral(CPACK_PROGRAM),
            {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
             QStringLiteral(BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"), folder.path()});
    ASSERT_EQ(pack.exitCode, 0) << pack.output.toStdString();
    const QStringList packages =
        QDir(folder.path()).entryList({QStringLiteral("*.deb")}, QDir::Files);
    ASSERT_EQ(packages.size(), 1) << pack.output.toStdString();
    const QString package = QDir(folder.path()).filePath(packages.first());

    const ProgramRun contents =
        run(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), package});
    ASSERT_EQ(contents.exitCode, 0) << contents.output.toStdString();
    QStringList files;
    for (const QString& line : contents.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.startsWith(QLatin1Char('d'))) {
            files.append(line.section(QStringLiteral("./"), 1));
        }
    }
    files.sort();
    EXPECT_EQ(files, expectedFiles()) << contents.output.toStdString();

    const ProgramRun fields = run(QStringLiteral("dpkg-deb"),
                                  {QStringLiteral("--field"), package, QStringLiteral("Package"),
                                   QStringLiteral("Architecture"), QStringLiteral("Depends")});
    ASSERT_EQ(fields.exitCode, 0) << fields.output.toStdString();
    EXPECT_TRUE(fields.output.contains(QStringLiteral("Package: tolvavaldor\n")));
    EXPECT_TRUE(fields.output.contains(QStringLiteral("Architecture: %1\n").arg(architecture)))
        << fields.output.toStdString();
    EXPECT_TRUE(packages.first().endsWith(QStringLiteral("_%1.deb").arg(architecture)))
        << packages.first().toStdString();

    std::cout << fields.output.toStdString();
    // Any Qt 6 from 6.4 on, as Debian ships it; the demo tour's Qt Test stays out.
    EXPECT_FALSE(fields.output.contains(QStringLiteral("(= "))) << fields.output.toStdString();
    EXPECT_FALSE(fields.output.contains(QStringLiteral("qt6-base-abi")));
    EXPECT_FALSE(fields.output.contains(QStringLiteral("libqt6test6")));
    EXPECT_TRUE(fields.output.contains(QStringLiteral("libqt6core6 (>= 6.4")))
        << fields.output.toStdString();

    const ProgramRun lintian =
        run(QStringLiteral("lintian"),
            {QStringLiteral("--fail-on"), QStringLiteral("error,warning"), package});
    EXPECT_EQ(lintian.exitCode, 0) << lintian.output.toStdString();
    EXPECT_FALSE(lintian.output.contains(
        QRegularExpression(QStringLiteral("^[EW]: "), QRegularExpression::MultilineOption)))
        << lintian.output.toStdString();

    // Unpacked beside the system's own libraries alone, the app runs.
    const ProgramRun unpack =
        run(QStringLiteral("dpkg-deb"),
            {QStringLiteral("-x"), package, folder.filePath(QStringLiteral("root"))});
    ASSERT_EQ(unpack.exitCode, 0) << unpack.output.toStdString();
    // Its program is built for the package's processor.
    EXPECT_EQ(elfMachine(folder.filePath(QStringLiteral("root/usr/bin/tolvavaldor"))),
              elfMachineOf(architecture));
    const ProgramRun version = run(folder.filePath(QStringLiteral("root/usr/bin/tolvavaldor")),
                                   {QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0) << version.output.toStdString();
    EXPECT_TRUE(version.output.startsWith(QStringLiteral("tolvavaldor ")))
        << version.output.toStdString();
    // Read from the programs' shared libraries, beside the font the screens are drawn in.
    for (const QString& dependency :
         {QStringLiteral("libqt6widgets6"), QStringLiteral("libqt6network6"),
          QStringLiteral("libsqlite3-0"), QStringLiteral("libsimdjson"),
          QStringLiteral("fonts-dejavu-core")}) {
        EXPECT_TRUE(fields.output.contains(dependency)) << dependency.toStdString() << "\n"
                                                        << fields.output.toStdString();
    }
    // Its dependencies are met by the libraries this machine has for that architecture (a
    // package installed already is installed again).
    const ProgramRun install =
        run(QStringLiteral("apt-get"),
            {QStringLiteral("install"), QStringLiteral("--simulate"), QStringLiteral("--reinstall"),
             QStringLiteral("--no-install-recommends"), package});
    EXPECT_EQ(install.exitCode, 0) << install.output.toStdString();
    // "Inst tolvavaldor (2.1-1 local-deb [amd64])", "Inst tolvavaldor:arm64 (…)" on a machine of
    // another architecture, with "[2.1-1] " before the parenthesis where one is installed.
    static const QRegularExpression installed(
        QStringLiteral("^Inst tolvavaldor(:%1)? (\\[\\S+\\] )?\\(\\S+ local-deb \\[%1\\]\\)$")
            .arg(architecture),
        QRegularExpression::MultilineOption);
    EXPECT_TRUE(installed.match(install.output).hasMatch()) << install.output.toStdString();
}

} // namespace
