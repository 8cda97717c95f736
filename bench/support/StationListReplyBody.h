#pragma once

#include <QByteArray>

// A station-list reply as the service sends it, about 95 bytes per entry, with Danish letters in
// the streets and cities: the body the refresh benchmarks read.
QByteArray stationListReplyBody(int entries);
