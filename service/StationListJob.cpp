#include "StationListJob.h"

QString StationListJob::decode(QByteArray body) {
    _listBody = std::move(body);
    return QString();
}
