#include "StationListJob.h"

QString StationListJob::decode(ReplyBody body) {
    _listBody = std::move(body);
    return QString();
}
