#include "SignInJob.h"

#include "ReplyReaderLog.h"
#include "SignInReply.h"

QString SignInJob::decode(ReplyBody body) {
    SignInReply reply = decodeSignIn(body);
    logReaderError(reply.readerError);
    if (!reply.unreadable.isEmpty()) {
        // A rejection would tell the employee that the password is wrong.
        return reply.unreadable;
    }
    if (!reply.employee) {
        refuse();
        return QString();
    }
    _employee = std::move(reply.employee);
    *_stations = std::move(reply.stations);
    return QString();
}
