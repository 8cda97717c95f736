#include "SignInReply.h"

#include "ReplyJson.h"
#include "ServiceStationParsing.h"

using ReplyJson::member;
using ReplyJson::memberText;

namespace {

QStringList relatedStations(simdjson::dom::element value) {
    QStringList stations;
    simdjson::dom::array array;
    if (value.get_array().get(array) == simdjson::SUCCESS) {
        for (simdjson::dom::element station : array) {
            stations.append(ReplyJson::text(station));
        }
    } else {
        stations.append(ReplyJson::text(value));
    }
    return stations;
}

void applyLimits(simdjson::dom::element element, ServiceStationStructure& first) {
    ReplyJson::walkObjects(member(element, "valideringer"), [&](simdjson::dom::element validation) {
        const QString name = memberText(validation, "navn");
        if (name == QLatin1String("AdvarselVedPrisind")) {
            first.setValidationLimit_warning(memberText(validation, "beloeb"));
        } else if (name == QLatin1String("FejlVedPrisind")) {
            first.setValidationLimit_error(memberText(validation, "beloeb"));
        }
    });
}

} // namespace

SignInReply decodeSignIn(QByteArrayView body) {
    SignInReply reply;
    const ReplyJson::ReplyDocument document(body);
    reply.readerError = document.readerError();
    const auto& root = document.root();
    if (!root) {
        reply.unreadable = QStringLiteral("the body is not JSON: %1").arg(reply.readerError);
        return reply;
    }
    // The walk stops at the element that rejects the sign-in or cannot be read.
    bool stopped = false;
    ReplyJson::walkObjects(root, [&](simdjson::dom::element element) {
        if (stopped) {
            return;
        }
        const std::optional<simdjson::dom::element> resultat = member(element, "resultat");
        if (resultat && !resultat->is_string()) {
            reply.unreadable = QStringLiteral("a \"resultat\" is no text");
            stopped = true;
            return;
        }
        const QString result = ReplyJson::text(resultat);
        if (result != QLatin1String("SS") && result != QLatin1String("HK")) {
            // Any element that is not accepted rejects the whole sign-in.
            reply.employee.reset();
            stopped = true;
            return;
        }
        auto employee = std::make_shared<Employee>();
        employee->setEmployeeType(result);
        employee->setEmployeeID(memberText(element, "loennr"));
        if (result == QLatin1String("SS")) {
            if (const auto related = member(element, "tilhoersStationer")) {
                employee->setRelatedStations(relatedStations(*related));
            }
        }
        reply.employee = std::move(employee);

        if (!appendStations(member(element, "stationer"), reply.stations)) {
            reply.unreadable = QStringLiteral("a \"stationer\" holds no station objects");
            stopped = true;
            return;
        }
        if (reply.stations.empty()) {
            reply.stations.push_back(std::make_shared<ServiceStationStructure>());
        }
        applyLimits(element, *reply.stations.front());
    });
    if (!reply.unreadable.isEmpty()) {
        reply.employee.reset();
        reply.stations.clear();
    }
    return reply;
}
