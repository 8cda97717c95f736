#include "Listings.h"

#include "FormDecoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonValue textOrNull(const std::optional<QString>& text) {
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

QByteArray line(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace

QByteArray reportLine(const ReportRecord& report) {
    QJsonValue fields(QJsonValue::Null);
    if (const std::optional<FormFields> decoded = decodeForm(report.body)) {
        QJsonArray pairs;
        for (const auto& [name, value] : *decoded) {
            pairs.append(QJsonArray{name, value});
        }
        fields = pairs;
    }
    return line({{QStringLiteral("received_at"), report.receivedAt},
                 {QStringLiteral("employee"), textOrNull(report.employee)},
                 {QStringLiteral("body"), QString::fromUtf8(report.body)},
                 {QStringLiteral("body_base64"), QString::fromLatin1(report.body.toBase64())},
                 {QStringLiteral("fields"), fields},
                 {QStringLiteral("resultat"), report.resultat},
                 {QStringLiteral("idempotency_key"), textOrNull(report.key)}});
}

QByteArray requestLine(const RequestRecord& request) {
    QJsonValue length(QJsonValue::Null);
    if (request.contentLength) {
        bool ok = false;
        const qint64 number = request.contentLength->toLongLong(&ok);
        length = ok ? QJsonValue(number) : QJsonValue(*request.contentLength);
    }
    return line({{QStringLiteral("received_at"), request.receivedAt},
                 {QStringLiteral("method"), request.method},
                 {QStringLiteral("path"), request.path},
                 {QStringLiteral("content_type"), textOrNull(request.contentType)},
                 {QStringLiteral("content_length"), length},
                 {QStringLiteral("body_length"), request.bodyLength}});
}
