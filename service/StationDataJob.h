#pragma once

#include "ServiceJob.h"
#include "ServiceStationStructure.h"

#include <QString>

#include <memory>

// One station's data: done with the station and its competitors.
class StationDataJob : public ServiceJob {
    Q_OBJECT
public:
    explicit StationDataJob(QString stationNumber)
        : ServiceJob(ServiceOperation::StationData), _stationNumber(std::move(stationNumber)) {}

    const QString& stationNumber() const { return _stationNumber; }
    // The station first, then its competitors; a list of the job's own, filled when it is done
    // (empty when the service has no data for the station).
    const std::shared_ptr<ServiceStationList>& stations() const { return _stations; }

private:
    QString decode(ReplyBody body) override;

    const QString _stationNumber;
    const std::shared_ptr<ServiceStationList> _stations = std::make_shared<ServiceStationList>();
};
