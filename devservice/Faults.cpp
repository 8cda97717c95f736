/*
 * Translates endpoints and faults to and from their text form, and keeps the current fault of each
 * endpoint behind a mutex. Parsing is strict: a text that doesn't match exactly gives no value,
 * and a setting is accepted only when both its halves are.
 */
#include "Faults.h"

namespace {

// The digits are checked by hand because toInt would also take a sign. Six characters hold at most
// 999999, so the conversion can't overflow, and the largest delay still fits.
std::optional<int> parseBoundedNumber(QStringView text, int low, int high) {
    if (text.isEmpty() || text.size() > 6) {
        return std::nullopt;
    }
    for (QChar c : text) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
    }
    const int number = text.toInt();
    if (number < low || number > high) {
        return std::nullopt;
    }
    return number;
}

} // namespace

QString endpointName(Endpoint endpoint) {
    // Without a default label the compiler can warn when a new enumerator has no name here.
    switch (endpoint) {
    case Endpoint::SsChunk:
        return QStringLiteral("ssChunk");
    case Endpoint::Login:
        return QStringLiteral("login");
    case Endpoint::SsData:
        return QStringLiteral("ssData");
    case Endpoint::Indberetning:
        return QStringLiteral("indberetning");
    }
    return {};
}

std::optional<Endpoint> parseEndpoint(QStringView name) {
    // Searches by endpointName, so each name is written once. A new endpoint must also be added to
    // allEndpoints or its name won't be recognised.
    for (Endpoint endpoint : allEndpoints) {
        if (name == endpointName(endpoint)) {
            return endpoint;
        }
    }
    return std::nullopt;
}

std::optional<Fault> parseFault(QStringView mode) {
    if (mode == u"none") {
        return Fault{};
    }
    if (mode == u"notjson") {
        return Fault{Fault::Kind::NotJson, 0};
    }
    if (mode == u"truncate") {
        return Fault{Fault::Kind::Truncate, 0};
    }
    if (mode == u"drop") {
        return Fault{Fault::Kind::Drop, 0};
    }
    if (mode.startsWith(u"status:")) {
        // 7 is the length of "status:"; an empty rest is refused by the number parser.
        if (std::optional<int> code = parseBoundedNumber(mode.sliced(7), 200, 599)) {
            return Fault{Fault::Kind::Status, *code};
        }
        return std::nullopt;
    }
    if (mode.startsWith(u"delay:")) {
        // 6 is the length of "delay:". A delay of 0 is valid.
        if (std::optional<int> ms = parseBoundedNumber(mode.sliced(6), 0, maxFaultDelayMs)) {
            return Fault{Fault::Kind::Delay, *ms};
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// The reverse of parseFault: a fault that came from there yields a text that parses back to an
// equal one.
QString faultName(const Fault& fault) {
    switch (fault.kind) {
    case Fault::Kind::None:
        return QStringLiteral("none");
    case Fault::Kind::Status:
        return QStringLiteral("status:%1").arg(fault.value);
    case Fault::Kind::Delay:
        return QStringLiteral("delay:%1").arg(fault.value);
    case Fault::Kind::NotJson:
        return QStringLiteral("notjson");
    case Fault::Kind::Truncate:
        return QStringLiteral("truncate");
    case Fault::Kind::Drop:
        return QStringLiteral("drop");
    }
    return {};
}

std::optional<FaultSetting> parseFaultSetting(QStringView setting) {
    // "login=delay:250" splits into "login" and "delay:250". A second "=" would stay in the mode
    // and make it unknown.
    const qsizetype equals = setting.indexOf(u'=');
    if (equals < 0) {
        return std::nullopt;
    }
    return parseFaultSetting(setting.first(equals), setting.sliced(equals + 1));
}

std::optional<FaultSetting> parseFaultSetting(QStringView endpoint, QStringView mode) {
    const std::optional<Endpoint> parsedEndpoint = parseEndpoint(endpoint);
    const std::optional<Fault> parsedFault = parseFault(mode);
    if (!parsedEndpoint || !parsedFault) {
        return std::nullopt;
    }
    return FaultSetting{*parsedEndpoint, *parsedFault};
}

void FaultTable::set(Endpoint endpoint, const Fault& fault) {
    const std::lock_guard lock(_mutex);
    // The enumerator's value is the index, so the enumerators must keep counting from 0 without
    // gaps.
    _faults[static_cast<size_t>(endpoint)] = fault;
}

// Returns a copy made under the lock, so the kind and its value belong together even while another
// thread calls set.
Fault FaultTable::fault(Endpoint endpoint) const {
    const std::lock_guard lock(_mutex);
    return _faults[static_cast<size_t>(endpoint)];
}
