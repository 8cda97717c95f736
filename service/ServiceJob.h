#pragma once

#include "ReplyBody.h"
#include "ServiceOperation.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkReply;
class RESTDataController;

// One request to the price service, from its start to its outcome. Whoever started it owns it,
// hears `finished` once, and reads the outcome from it; a job abandoned, or destroyed, before its
// answer delivers nothing. The client starts every job under the same transport policy.
class ServiceJob : public QObject {
    Q_OBJECT
public:
    enum class Status {
        Running,
        // The service answered.
        Done,
        // The service answered no: a sign-in rejected, a report refused.
        Refused,
        // No usable answer: no connection, a broken or timed-out reply, a status other than 200,
        // a body that is not the service's answer, or a request the transport policy refused.
        Failed,
    };

    ~ServiceJob() override;
    ServiceJob(const ServiceJob&) = delete;
    ServiceJob& operator=(const ServiceJob&) = delete;

    ServiceOperation operation() const { return _operation; }
    Status status() const { return _status; }
    bool isRunning() const { return _status == Status::Running; }
    // Why a failed job got no usable answer, for the log; empty otherwise.
    const QString& failure() const { return _failure; }

    // Stops the request; from now on nothing is delivered and `finished` never comes.
    void abandon();
    bool isAbandoned() const { return _abandoned; }

signals:
    // Once, when the outcome is known; never after abandon().
    void finished(ServiceJob* job);

protected:
    explicit ServiceJob(ServiceOperation operation) : _operation(operation) {}

    // Reads the whole body of a reply with status 200. Empty when it is the service's answer,
    // after which the job is done, or refused when it called refuse(); otherwise why it is not,
    // and the job has failed.
    virtual QString decode(ReplyBody body) = 0;
    void refuse() { _refused = true; }

private:
    friend class RESTDataController;

    // Ends the job and tells its owner, unless it was abandoned.
    void finish(Status status, const QString& failure = QString());

    const ServiceOperation _operation;
    Status _status = Status::Running;
    QString _failure;
    bool _refused = false;
    bool _abandoned = false;

    // The reply as it arrives, kept by the client.
    QPointer<QNetworkReply> _reply;
    int _httpStatus = 0;
    ReplyBody _body;
    // Why the transport policy ended the reply; empty while it holds.
    QString _refusal;
};
