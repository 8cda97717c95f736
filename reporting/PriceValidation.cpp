#include "PriceValidation.h"

#include <cstdlib>

const QString priceAlertTitle = QStringLiteral("Beløbsvalidering");
const QString tooManyCompetitorsTitle = QStringLiteral("Max indberetninger nået");
const QString tooManyCompetitorsMessage =
    QStringLiteral("Der kan højest indrapporteres 3 konkurrenter");

namespace {

// A difference equal to the limit reaches it. Counted in 64 bits: a price and a limit may each be
// as large as a 32-bit value.
bool reaches(std::int32_t reference, std::int32_t entered, std::int32_t limit) {
    return std::llabs(static_cast<long long>(reference) - entered) >= limit;
}

} // namespace

int otherCompetitorsWaiting(const ServiceStationList& competitors, std::int64_t tag,
                            std::int64_t entryBeingMade) {
    int waiting = 0;
    for (const auto& competitor : competitors) {
        const auto owns = [&competitor](std::int64_t fieldTag) {
            return fieldTag != 0 && (competitor->bf92CompetitorTextID() == fieldTag ||
                                     competitor->dieselCompetitorTextID() == fieldTag);
        };
        if (!owns(tag) && (competitor->bf92ToBeReported() || competitor->dieselToBeReported() ||
                           owns(entryBeingMade))) {
            ++waiting;
        }
    }
    return waiting;
}

PriceCheck checkPrice(std::int32_t entered, std::int32_t listPrice, std::int32_t pumpPrice,
                      std::int32_t limWarn, std::int32_t limError) {
    if (reaches(listPrice, entered, limError)) {
        return {PriceVerdict::Refused,
                QStringLiteral("Der kan max ændres med %1 øre\ni forhold til Tolva listepris")
                    .arg(limError)};
    }
    if (reaches(pumpPrice, entered, limWarn)) {
        return {PriceVerdict::AcceptedWithWarning,
                QStringLiteral("Advarsel, der ændres med mere end %1 øre\ni forhold til Tolva "
                               "pumpepris")
                    .arg(limWarn)};
    }
    return {};
}
