#pragma once

#include "ServiceStationStructure.h"

#include <QString>

#include <cstdint>

// The checks an entry passes before it is stored: the begin test (how many competitors may have
// entries waiting) and the two price tests of an entry whose editing ended.

// At most this many competitors have entries waiting at a time.
constexpr int mostCompetitorsWaiting = 3;

// How many competitors other than the one owning `tag` have an entry waiting. The competitor
// owning `entryBeingMade` (0 for none), whose entry is stored once its editing ends, counts as
// waiting too.
int otherCompetitorsWaiting(const ServiceStationList& competitors, std::int64_t tag,
                            std::int64_t entryBeingMade = 0);

enum class PriceVerdict {
    Accepted,
    AcceptedWithWarning, // stored and marked like any accepted entry, then the warning shows
    Refused,             // the field gets its earlier text back, nothing is stored
};

struct PriceCheck {
    PriceVerdict verdict = PriceVerdict::Accepted;
    // The alert's message for a warning or a refusal; empty when accepted.
    QString message;
};

// An entry of `entered` øre against the own station's list price (refused when it differs by the
// error limit or more) and pump price (a warning when it differs by the warning limit or more).
PriceCheck checkPrice(std::int32_t entered, std::int32_t listPrice, std::int32_t pumpPrice,
                      std::int32_t limWarn, std::int32_t limError);

// The alert titles and messages of price entry.
extern const QString priceAlertTitle;
extern const QString tooManyCompetitorsTitle;
extern const QString tooManyCompetitorsMessage;
