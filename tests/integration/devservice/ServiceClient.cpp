#include "ServiceClient.h"

#include <QUrl>

#include <gtest/gtest.h>

ServiceClient::ServiceClient(const DevServiceProcess& service)
    : _client(std::make_unique<httplib::Client>(service.baseURL().toString().toStdString())) {
    if (!service.authorityFile().isEmpty()) {
        _client->set_ca_cert_path(service.authorityFile().toStdString());
        _client->enable_server_certificate_verification(true);
    }
    _client->set_connection_timeout(5);
    _client->set_read_timeout(10);
    _client->set_write_timeout(5);
}

std::string servicePathOf(const std::string& endpoint) {
    return "/tolvavaldor/restful/service/" + endpoint;
}

httplib::Result ServiceClient::get(const std::string& endpoint) {
    return _client->Get(servicePathOf(endpoint));
}

httplib::Result ServiceClient::postForm(const std::string& endpoint, const std::string& body) {
    return _client->Post(servicePathOf(endpoint), body, "application/x-www-form-urlencoded");
}

QJsonDocument jsonOf(const httplib::Result& result) {
    if (!result) {
        ADD_FAILURE() << "no reply: " << httplib::to_string(result.error());
        return {};
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray(result->body.data(), static_cast<qsizetype>(result->body.size())), &error);
    if (document.isNull()) {
        ADD_FAILURE() << "reply is not JSON: " << error.errorString().toStdString() << ": "
                      << result->body;
    }
    return document;
}

std::string loginBody(const QString& loennr, const QString& password) {
    const auto escape = [](const QString& value) {
        return QUrl::toPercentEncoding(value, "*").replace("%20", "+").toStdString();
    };
    return "loennr=" + escape(loennr) + "&password=" + escape(password);
}
