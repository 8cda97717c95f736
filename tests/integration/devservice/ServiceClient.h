#pragma once

#include "DevServiceProcess.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>

#include <httplib.h>

#include <memory>
#include <string>

// A plain HTTP client on the development service, so tests choose every byte they send; over
// https it trusts the service's own authority.
class ServiceClient {
public:
    explicit ServiceClient(const DevServiceProcess& service);

    // `endpoint` is appended to /tolvavaldor/restful/service/.
    httplib::Result get(const std::string& endpoint);
    httplib::Result postForm(const std::string& endpoint, const std::string& body);
    httplib::Client& raw() { return *_client; }

private:
    std::unique_ptr<httplib::Client> _client;
};

std::string servicePathOf(const std::string& endpoint);

// The reply body as JSON; a test failure when it is not JSON.
QJsonDocument jsonOf(const httplib::Result& result);

// The body of a sign-in request, with both values escaped by the form rules.
std::string loginBody(const QString& loennr, const QString& password);
