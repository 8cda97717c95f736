#include "ServiceJob.h"

#include <QNetworkReply>

ServiceJob::~ServiceJob() {
    abandon();
}

void ServiceJob::abandon() {
    _abandoned = true;
    if (QNetworkReply* reply = _reply) {
        _reply = nullptr;
        // Nothing of the reply reaches this job any more, its end included.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void ServiceJob::finish(Status status, const QString& failure) {
    _status = status;
    _failure = failure;
    _body.clear();
    if (!_abandoned) {
        emit finished(this);
    }
}
