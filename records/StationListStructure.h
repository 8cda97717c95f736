#pragma once

#include <QString>

#include <memory>
#include <vector>

// One entry of the full station list.
class StationListStructure {
public:
    const QString& shortID() const { return _shortID; }
    void setShortID(const QString& shortID) { _shortID = shortID; }

    const QString& streetName() const { return _streetName; }
    void setStreetName(const QString& streetName) { _streetName = streetName; }

    const QString& cityName() const { return _cityName; }
    void setCityName(const QString& cityName) { _cityName = cityName; }

    // Brand code: "Tolva" or another company's.
    const QString& segment() const { return _segment; }
    void setSegment(const QString& segment) { _segment = segment; }

private:
    QString _shortID;
    QString _streetName;
    QString _cityName;
    QString _segment;
};

using StationList = std::vector<std::shared_ptr<StationListStructure>>;
