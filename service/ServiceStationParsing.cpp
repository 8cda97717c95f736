#include "ServiceStationParsing.h"

#include "ReplyJson.h"

using ReplyJson::memberText;

std::shared_ptr<ServiceStationStructure>
ParseServiceStationStructure(simdjson::dom::element station) {
    auto parsed = std::make_shared<ServiceStationStructure>();
    parsed->setShortID(memberText(station, "id"));
    parsed->setBAccount(memberText(station, "bkonto"));
    parsed->setCompany(memberText(station, "firma"));
    parsed->setAddress(memberText(station, "adresse"));
    parsed->setPostalcode(memberText(station, "postnr"));
    parsed->setCity(memberText(station, "by"));
    parsed->setDistance(memberText(station, "afstand"));
    parsed->setListPrice_BF92(memberText(station, "l_pris_92"));
    parsed->setListPrice_Diesel(memberText(station, "l_pris_diesel"));
    parsed->setPumpPrice_BF92(memberText(station, "p_pris_bf92"));
    parsed->setPumpPrice_Diesel(memberText(station, "p_prisdiesel"));
    parsed->setReportedCompetitorPrice_BF92(memberText(station, "ind_pris_bf92"));
    parsed->setReportedCompetitorPrice_Diesel(memberText(station, "ind_pris_diesel"));
    return parsed;
}

bool appendStations(const std::optional<simdjson::dom::element>& stationer,
                    ServiceStationList& stations) {
    if (!stationer) {
        return true;
    }
    if (stationer->is_object()) {
        stations.push_back(ParseServiceStationStructure(*stationer));
        return true;
    }
    simdjson::dom::array array;
    if (stationer->get_array().get(array) != simdjson::SUCCESS) {
        return false;
    }
    for (simdjson::dom::element station : array) {
        if (!station.is_object()) {
            return false;
        }
    }
    for (simdjson::dom::element station : array) {
        stations.push_back(ParseServiceStationStructure(station));
    }
    return true;
}
