/*
 * Checks the record types: the starting values of a station, the related stations and descriptions
 * of an employee, and stations shared between lists. An Employee holds a list independent of the
 * caller's, whereas a ServiceStationList holds shared pointers, so copying entries to another list
 * does not copy the stations.
 */
#include "Employee.h"
#include "ServiceStationStructure.h"

#include <gtest/gtest.h>

TEST(Records, NewServiceStationHasEmptyTextsZeroTagsAndNoMarks) {
    ServiceStationStructure station;
    EXPECT_EQ(station.company().size(), 0);
    EXPECT_TRUE(station.validationLimit_warning().isEmpty());
    // Numbers and flags, unlike texts, do not start out empty by themselves in C++; the class must
    // set them.
    EXPECT_EQ(station.bf92CompetitorTextID(), 0);
    EXPECT_EQ(station.dieselCompetitorTextID(), 0);
    EXPECT_FALSE(station.bf92ToBeReported());
    EXPECT_FALSE(station.dieselToBeReported());
}

TEST(Records, EmployeeKeepsItsOwnCopyOfRelatedStations) {
    QStringList stations{"1234", "1250"};
    Employee employee;
    employee.setRelatedStations(stations);
    // Changes both the length and the first element, so sharing of either kind would show.
    stations.append("9999");
    stations[0] = "0000";
    EXPECT_EQ(employee.relatedStations(), (QStringList{"1234", "1250"}));
}

TEST(Records, EmployeeDescriptions) {
    Employee ss;
    ss.setEmployeeID("4711");
    ss.setEmployeeType("SS");
    ss.setRelatedStations({"1234", "1250"});
    EXPECT_EQ(ss.description(), "employeeID:4711 employeeType:SS relatedStations.count:2");
    // The whole description() is repeated inside this text, so a change to it alters both.
    EXPECT_EQ(ss.debugDescription(),
              "<Employee>{id_:employeeID:4711 employeeType:SS relatedStations.count:2 "
              "employeeID:4711 employeeType:SS relatedStations:(1234, 1250)}");

    Employee hk;
    hk.setEmployeeID("4712");
    hk.setEmployeeType("HK");
    EXPECT_TRUE(hk.description().endsWith("relatedStations.count:0"));
}

TEST(Records, TwoListsHoldingOneStationSeeTheSameEntry) {
    auto competitor = std::make_shared<ServiceStationStructure>();
    ServiceStationList stations{std::make_shared<ServiceStationStructure>(), competitor};
    // Copies the pointers from the second entry on, so competitors[0] and stations[1] are one
    // station.
    ServiceStationList competitors{stations.begin() + 1, stations.end()};

    competitors[0]->setPumpPrice_BF92("11,05");
    competitors[0]->setBf92ToBeReported(true);

    EXPECT_EQ(stations[1]->pumpPrice_BF92(), "11,05");
    EXPECT_TRUE(stations[1]->bf92ToBeReported());
}
