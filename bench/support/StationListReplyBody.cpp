/*
 * Builds a JSON array whose entries depend on their index alone, so the same count gives the same
 * bytes.
 */
#include "StationListReplyBody.h"

QByteArray stationListReplyBody(int entries) {
    static const char* const cities[] = {"Ærøskøbing",  "Øster Assels", "Åbenrå",
                                         "København Ø", "Nordby",       "Hjørring"};
    static const char* const streets[] = {"Søndergade", "Vestergård Allé", "Havnevej", "Kærvej",
                                          "Strandvejen"};
    QByteArray body = "[";
    for (int i = 0; i < entries; ++i) {
        // No comma before the first entry; zero entries give "[]".
        body += (i ? "," : "");
        // Entry 7 has kortnr 10007, "Havnevej 8", "Øster Assels" and segment "Tolva".
        body += R"({"ssinfo":{"kortnr":)" + QByteArray::number(10000 + i) + R"(,"vejnavn":")" +
                streets[i % 5] + " " + QByteArray::number(i % 200 + 1) + R"(","bynavn":")" +
                cities[i % 6] + R"(","segment":")" + (i % 3 ? "Tolva" : "Merro") + "\"}}";
    }
    return body + "]";
}
