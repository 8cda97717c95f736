#pragma once

#include "Employee.h"
#include "ServiceStationStructure.h"

#include <QByteArrayView>
#include <QString>

#include <memory>

// The decoded sign-in reply ("login").
struct SignInReply {
    std::shared_ptr<Employee> employee; // null: the sign-in was rejected
    // The first record is the station reported for and carries the limits; an accepted sign-in
    // without stations still gets one empty first record.
    ServiceStationList stations;
    QString readerError; // the JSON reader's complaint, empty when it read the body
    // Why the body is no answer of the service, empty when it is one: it is not JSON, a
    // "resultat" is no text, or a "stationer" holds no stations. Neither accepted nor rejected:
    // the sign-in got no answer.
    QString unreadable;
};

SignInReply decodeSignIn(QByteArrayView body);
