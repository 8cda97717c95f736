#pragma once

#include "PriceStore.h"

#include <QByteArray>

// One line of JSON for each stored report or request, as the listing commands print them.
//
// A report: "received_at" (ISO 8601, UTC), "employee" (the "oprettet_af" value, or null),
// "body" (the body as received, as UTF-8 text), "body_base64" (the same bytes, for a body that is
// not UTF-8), "fields" (the decoded pairs in order, as [name, value] arrays, or null for a body
// that is not form-encoded) and "resultat" (the answer given, "OK" or "AFVIST").
QByteArray reportLine(const ReportRecord& report);

// A request: "received_at", "method", "path" (still percent-encoded), "content_type" (or null),
// "content_length" (the header as a number, its text when it is none, or null) and
// "body_length". Never a body: a sign-in body holds a password.
QByteArray requestLine(const RequestRecord& request);
