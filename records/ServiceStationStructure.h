#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// One service station as the price service describes it: the station reported for (first in a
// list, carrying the limits) or a competitor (with the prices typed for it on the reporting
// screen).
class ServiceStationStructure {
public:
    const QString& company() const { return _company; }
    void setCompany(const QString& company) { _company = company; }

    const QString& bAccount() const { return _bAccount; }
    void setBAccount(const QString& bAccount) { _bAccount = bAccount; }

    const QString& shortID() const { return _shortID; }
    void setShortID(const QString& shortID) { _shortID = shortID; }

    const QString& address() const { return _address; }
    void setAddress(const QString& address) { _address = address; }

    const QString& postalcode() const { return _postalcode; }
    void setPostalcode(const QString& postalcode) { _postalcode = postalcode; }

    const QString& city() const { return _city; }
    void setCity(const QString& city) { _city = city; }

    const QString& distance() const { return _distance; }
    void setDistance(const QString& distance) { _distance = distance; }

    const QString& listPrice_BF92() const { return _listPrice_BF92; }
    void setListPrice_BF92(const QString& price) { _listPrice_BF92 = price; }

    const QString& listPrice_Diesel() const { return _listPrice_Diesel; }
    void setListPrice_Diesel(const QString& price) { _listPrice_Diesel = price; }

    const QString& pumpPrice_BF92() const { return _pumpPrice_BF92; }
    void setPumpPrice_BF92(const QString& price) { _pumpPrice_BF92 = price; }

    const QString& pumpPrice_Diesel() const { return _pumpPrice_Diesel; }
    void setPumpPrice_Diesel(const QString& price) { _pumpPrice_Diesel = price; }

    const QString& reportedCompetitorPrice_BF92() const { return _reportedCompetitorPrice_BF92; }
    void setReportedCompetitorPrice_BF92(const QString& price) {
        _reportedCompetitorPrice_BF92 = price;
    }

    const QString& reportedCompetitorPrice_Diesel() const {
        return _reportedCompetitorPrice_Diesel;
    }
    void setReportedCompetitorPrice_Diesel(const QString& price) {
        _reportedCompetitorPrice_Diesel = price;
    }

    // Limits in øre as decimal text; set on the first station of a sign-in reply only.
    const QString& validationLimit_warning() const { return _validationLimit_warning; }
    void setValidationLimit_warning(const QString& limit) { _validationLimit_warning = limit; }

    const QString& validationLimit_error() const { return _validationLimit_error; }
    void setValidationLimit_error(const QString& limit) { _validationLimit_error = limit; }

    // Tags of the competitor row's entry fields: 2k-1 (BF92) and 2k (Diesel) for the k-th.
    std::int64_t bf92CompetitorTextID() const { return _bf92CompetitorTextID; }
    void setBf92CompetitorTextID(std::int64_t tag) { _bf92CompetitorTextID = tag; }

    std::int64_t dieselCompetitorTextID() const { return _dieselCompetitorTextID; }
    void setDieselCompetitorTextID(std::int64_t tag) { _dieselCompetitorTextID = tag; }

    bool bf92ToBeReported() const { return _bf92ToBeReported; }
    void setBf92ToBeReported(bool toBeReported) { _bf92ToBeReported = toBeReported; }

    bool dieselToBeReported() const { return _dieselToBeReported; }
    void setDieselToBeReported(bool toBeReported) { _dieselToBeReported = toBeReported; }

private:
    QString _company;
    QString _bAccount;
    QString _shortID;
    QString _address;
    QString _postalcode;
    QString _city;
    QString _distance;
    QString _listPrice_BF92;
    QString _listPrice_Diesel;
    QString _pumpPrice_BF92;
    QString _pumpPrice_Diesel;
    QString _reportedCompetitorPrice_BF92;
    QString _reportedCompetitorPrice_Diesel;
    QString _validationLimit_warning;
    QString _validationLimit_error;
    std::int64_t _bf92CompetitorTextID = 0;
    std::int64_t _dieselCompetitorTextID = 0;
    bool _bf92ToBeReported = false;
    bool _dieselToBeReported = false;
};

using ServiceStationList = std::vector<std::shared_ptr<ServiceStationStructure>>;
