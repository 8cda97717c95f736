#pragma once

#include "ServiceJob.h"

#include <QByteArray>

// The full station list: done with the reply's body, which is large and read where it is
// stored (see StationListReply), so the job hands it over undecoded, still in the pieces it
// arrived in when its length was not announced.
class StationListJob : public ServiceJob {
    Q_OBJECT
public:
    StationListJob() : ServiceJob(ServiceOperation::AllStations) {}

    // The body of a done job, handed over: the job keeps none of it.
    ReplyBody takeBody() { return std::move(_listBody); }

private:
    QString decode(ReplyBody body) override;

    ReplyBody _listBody;
};
