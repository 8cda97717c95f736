#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// One favourite station of one employee, joined with its station-list entry.
class Favorite {
public:
    std::int32_t rowID() const { return _rowID; }
    void setRowID(std::int32_t rowID) { _rowID = rowID; }

    const QString& employeeID() const { return _employeeID; }
    void setEmployeeID(const QString& employeeID) { _employeeID = employeeID; }

    const QString& stationID() const { return _stationID; }
    void setStationID(const QString& stationID) { _stationID = stationID; }

    const QString& streetName() const { return _streetName; }
    void setStreetName(const QString& streetName) { _streetName = streetName; }

    const QString& cityName() const { return _cityName; }
    void setCityName(const QString& cityName) { _cityName = cityName; }

    const QString& segment() const { return _segment; }
    void setSegment(const QString& segment) { _segment = segment; }

private:
    std::int32_t _rowID = 0;
    QString _employeeID;
    QString _stationID;
    QString _streetName;
    QString _cityName;
    QString _segment;
};

using FavoriteList = std::vector<std::shared_ptr<Favorite>>;
