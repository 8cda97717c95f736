#include "StationListOrder.h"

#include <QLocale>

#include <algorithm>
#include <numeric>
#include <unordered_map>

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

SectionedOrder sectionedOrder(const std::vector<QString>& cities) {
    // Many stations share a town: the collator compares each distinct city name once, and the
    // stations then follow their city's rank, equal names in the order they came in.
    std::unordered_map<QString, std::size_t> distinctIndex;
    std::vector<QString> distinct;
    std::vector<std::size_t> cityOf;
    cityOf.reserve(cities.size());
    for (const QString& city : cities) {
        const auto [found, added] = distinctIndex.try_emplace(city, distinct.size());
        if (added) {
            distinct.push_back(city);
        }
        cityOf.push_back(found->second);
    }
    std::vector<std::size_t> byName(distinct.size());
    std::iota(byName.begin(), byName.end(), std::size_t{0});
    const QCollator collator = cityNameCollator();
    std::stable_sort(byName.begin(), byName.end(), [&](std::size_t left, std::size_t right) {
        return collator.compare(distinct[left], distinct[right]) < 0;
    });
    // The sort key of a distinct city: its section first, then its rank by name, where names the
    // collator holds equal (they differ in case only) share a rank.
    std::vector<std::size_t> key(distinct.size());
    std::size_t rank = 0;
    for (std::size_t sorted = 0; sorted < byName.size(); ++sorted) {
        if (sorted > 0 &&
            collator.compare(distinct[byName[sorted - 1]], distinct[byName[sorted]]) != 0) {
            ++rank;
        }
        key[byName[sorted]] = rank;
    }
    const std::size_t ranks = distinct.empty() ? 0 : rank + 1;
    SectionedOrder result;
    for (std::size_t city = 0; city < distinct.size(); ++city) {
        key[city] += sectionOf(distinct[city]) * ranks;
    }
    // A counting sort by key, which keeps the order within a key.
    std::vector<std::size_t> start(ranks * letterSectionCount + 1, 0);
    for (const std::size_t city : cityOf) {
        ++start[key[city] + 1];
        ++result.sectionSizes[key[city] / ranks];
    }
    std::partial_sum(start.begin(), start.end(), start.begin());
    result.order.resize(cities.size());
    for (std::size_t position = 0; position < cities.size(); ++position) {
        result.order[start[key[cityOf[position]]]++] = position;
    }
    return result;
}
