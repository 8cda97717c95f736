#include "StationListOrder.h"

#include <QLocale>

#include <algorithm>
#include <numeric>

namespace {

const QString alphabet = QString::fromUtf16(sectionAlphabet);

// The section of a station by its city: the city's upper-cased first letter in the alphabet, the
// first letter for a station without a city, the last section for every other station.
std::size_t sectionOf(const QString& city) {
    if (city.isEmpty()) {
        return 0;
    }
    const qsizetype letter = alphabet.indexOf(city.front().toUpper());
    return static_cast<std::size_t>(letter < 0 ? alphabet.size() : letter);
}

} // namespace

QCollator cityNameCollator() {
    QCollator collator(QLocale(QLocale::Danish, QLocale::Denmark));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

QString letterSectionTitle(std::size_t section) {
    return section < static_cast<std::size_t>(alphabet.size())
               ? QString(alphabet.at(static_cast<qsizetype>(section)))
               : QString::fromUtf16(otherSectionTitle);
}

SectionedOrder sectionedOrder(const std::vector<QString>& cities,
                              const std::vector<std::uint32_t>& cityOf) {
    std::vector<std::size_t> byName(cities.size());
    std::iota(byName.begin(), byName.end(), std::size_t{0});
    const QCollator collator = cityNameCollator();
    std::stable_sort(byName.begin(), byName.end(), [&](std::size_t left, std::size_t right) {
        return collator.compare(cities[left], cities[right]) < 0;
    });
    // The sort key of a city: its section first, then its rank by name, where names the collator
    // holds equal (they differ in case only) share a rank.
    std::vector<std::size_t> key(cities.size());
    std::size_t rank = 0;
    for (std::size_t sorted = 0; sorted < byName.size(); ++sorted) {
        if (sorted > 0 &&
            collator.compare(cities[byName[sorted - 1]], cities[byName[sorted]]) != 0) {
            ++rank;
        }
        key[byName[sorted]] = rank;
    }
    const std::size_t ranks = cities.empty() ? 0 : rank + 1;
    for (std::size_t city = 0; city < cities.size(); ++city) {
        key[city] += sectionOf(cities[city]) * ranks;
    }
    // A counting sort of the stations by their city's key, which keeps the order within a key.
    SectionedOrder result;
    std::vector<std::size_t> start(ranks * letterSectionCount + 1, 0);
    for (const std::uint32_t city : cityOf) {
        ++start[key[city] + 1];
        ++result.sectionSizes[key[city] / ranks];
    }
    std::partial_sum(start.begin(), start.end(), start.begin());
    result.order.resize(cityOf.size());
    for (std::size_t position = 0; position < cityOf.size(); ++position) {
        result.order[start[key[cityOf[position]]]++] = position;
    }
    return result;
}
