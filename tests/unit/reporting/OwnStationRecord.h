#pragma once

#include "ServiceStationStructure.h"

#include <memory>

// Station 1234 of Tolva in 6000, list prices 11,39 and 10,19, pump prices 11,09 and 9,89, as a
// sign-in reply gives it, without limits.
inline std::shared_ptr<ServiceStationStructure> ownStationRecord() {
    auto own = std::make_shared<ServiceStationStructure>();
    own->setCompany(QStringLiteral("Tolva"));
    own->setShortID(QStringLiteral("1234"));
    own->setPostalcode(QStringLiteral("6000"));
    own->setListPrice_BF92(QStringLiteral("11,39"));
    own->setListPrice_Diesel(QStringLiteral("10,19"));
    own->setPumpPrice_BF92(QStringLiteral("11,09"));
    own->setPumpPrice_Diesel(QStringLiteral("9,89"));
    return own;
}
