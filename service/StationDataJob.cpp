#include "StationDataJob.h"

#include "ReplyReaderLog.h"
#include "StationDataReply.h"

QString StationDataJob::decode(ReplyBody body) {
    StationDataReply reply = decodeStationData(body);
    logReaderError(reply.readerError);
    if (!reply.unreadable.isEmpty()) {
        // An empty list would show the station as one without data.
        return reply.unreadable;
    }
    *_stations = std::move(reply.stations);
    return QString();
}
