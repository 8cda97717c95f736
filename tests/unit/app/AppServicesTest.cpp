#include "AppServices.h"

#include <DocumentsDirectory.h>
#include <ServiceConfiguration.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The services an owner installs are made from the configuration of the moment they are first
// asked for, and a second owner (a second launch, the next test) gets services of its own.
TEST(AppServices, EachIsMadeFromTheConfigurationWhenFirstAskedForAndInstalledWhileItsOwnerLives) {
    QTemporaryDir firstDocuments;
    QTemporaryDir secondDocuments;
    ASSERT_TRUE(firstDocuments.isValid() && secondDocuments.isValid());
    const QString firstStore = firstDocuments.path() + QStringLiteral("/Data/appdb.sqlite3");
    setDocumentsDirectory(firstDocuments.path());
    ServiceConfiguration::setServiceURLOverride(QStringLiteral("http://127.0.0.1:9"));
    {
        AppServices services;
        // Nothing is copied into place before a screen asks for the store.
        EXPECT_FALSE(QFile::exists(firstStore));
        EXPECT_EQ(&SQLDataController::connection(), &services.store());
        EXPECT_EQ(services.store().dbPath(), firstStore);
        EXPECT_TRUE(QFile::exists(firstStore));
        EXPECT_EQ(&RESTDataController::dataControllor(), &services.client());
        EXPECT_EQ(services.client().restURL().toString(),
                  QStringLiteral("http://127.0.0.1:9/tolvavaldor/restful/service"));
        EXPECT_EQ(&StationListRefresh::shared(), &services.stationListRefresh());

        setDocumentsDirectory(secondDocuments.path());
        ServiceConfiguration::setServiceURLOverride(QStringLiteral("http://127.0.0.1:10"));
        AppServices next;
        EXPECT_EQ(next.store().dbPath(), secondDocuments.path() + "/Data/appdb.sqlite3");
        EXPECT_EQ(&SQLDataController::connection(), &next.store());
        EXPECT_EQ(RESTDataController::dataControllor().restURL().port(), 10);
        EXPECT_NE(&StationListRefresh::shared(), &services.stationListRefresh());
    }
    setDocumentsDirectory(QString());
    ServiceConfiguration::setServiceURLOverride(QString());
}

} // namespace
