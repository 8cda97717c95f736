#pragma once

#include "ServiceJob.h"

// A price report: done when the service received it, refused when it refused it. A report
// without a readable verdict has failed: the service never saw it, so it is to go again.
class PriceReportJob : public ServiceJob {
    Q_OBJECT
public:
    PriceReportJob() : ServiceJob(ServiceOperation::PriceReport) {}

private:
    QString decode(ReplyBody body) override;
};
