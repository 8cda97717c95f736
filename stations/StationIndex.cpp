#include "StationIndex.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <numeric>
#include <unordered_map>
#include <utility>

namespace {

const QString alphabet = QString::fromUtf16(sectionAlphabet);

// The position of a station's section by its city: the city's upper-cased first letter in the
// alphabet, the first letter for a station without a city, one past the alphabet for every other
// station.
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

void appendStationSections(const StationList& stations, StationSections& sections) {
    // Many stations share a town: the collator compares each distinct city name once, and the
    // stations then follow their city's rank, equal names in the order they came in.
    std::unordered_map<QString, std::size_t> distinctIndex;
    std::vector<QString> distinct;
    std::vector<std::size_t> cityOf;
    cityOf.reserve(stations.size());
    for (const auto& station : stations) {
        const auto [found, added] = distinctIndex.try_emplace(station->cityName(), distinct.size());
        if (added) {
            distinct.push_back(station->cityName());
        }
        cityOf.push_back(found->second);
    }
    std::vector<std::size_t> byName(distinct.size());
    std::iota(byName.begin(), byName.end(), std::size_t{0});
    const QCollator collator = cityNameCollator();
    std::stable_sort(byName.begin(), byName.end(), [&](std::size_t left, std::size_t right) {
        return collator.compare(distinct[left], distinct[right]) < 0;
    });
    // Names the collator holds equal (they differ in case only) share a rank.
    std::vector<std::size_t> rank(distinct.size());
    std::size_t ranks = 0;
    for (std::size_t sorted = 0; sorted < byName.size(); ++sorted) {
        if (sorted > 0 &&
            collator.compare(distinct[byName[sorted - 1]], distinct[byName[sorted]]) != 0) {
            ++ranks;
        }
        rank[byName[sorted]] = ranks;
    }
    // A counting sort by rank, which keeps the order within a rank.
    std::vector<std::size_t> start(distinct.empty() ? 0 : ranks + 2, 0);
    for (const std::size_t city : cityOf) {
        ++start[rank[city] + 1];
    }
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<std::pair<QString, std::size_t>> order(stations.size());
    for (std::size_t position = 0; position < stations.size(); ++position) {
        order[start[rank[cityOf[position]]]++] = {distinct[cityOf[position]], position};
    }

    // One pass over the sorted list: each station goes to its letter's section, which thereby
    // keeps the sorted order.
    std::array<StationList, 30> byLetter;
    static_assert(byLetter.size() == std::char_traits<char16_t>::length(sectionAlphabet) + 1);
    for (const auto& [city, position] : order) {
        byLetter[sectionOf(city)].push_back(stations[position]);
    }
    for (std::size_t position = 0; position < byLetter.size(); ++position) {
        if (byLetter[position].empty()) {
            continue;
        }
        const QString title = position < static_cast<std::size_t>(alphabet.size())
                                  ? QString(alphabet.at(static_cast<qsizetype>(position)))
                                  : QString::fromUtf16(otherSectionTitle);
        sections.push_back({title, std::move(byLetter[position])});
    }
}

QStringList sectionIndexTitles(const StationSections& sections) {
    QStringList titles;
    titles.reserve(static_cast<qsizetype>(sections.size()));
    for (const StationSection& section : sections) {
        titles.append(section.headerTitle);
    }
    return titles;
}
