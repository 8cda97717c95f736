/*
 * Turns a price report's reply into the job's outcome: returned text means failure, empty text a
 * verdict, received or refused.
 */
#include "PriceReportJob.h"

#include "PriceReportReply.h"
#include "ReplyReaderLog.h"

QString PriceReportJob::decode(ReplyBody body) {
    const PriceReportReply reply = decodePriceReport(body);
    logReaderError(reply.readerError);
    if (!reply.unreadable.isEmpty()) {
        return reply.unreadable;
    }
    if (!reply.received) {
        refuse();
    }
    return QString();
}
