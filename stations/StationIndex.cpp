#include "StationIndex.h"

#include <QLocale>

#include <algorithm>
#include <array>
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
    // The city names (shared, not copied) by position, side by side so that the sort reads
    // them without going through the records; equal names keep the order they came in.
    std::vector<std::pair<QString, std::size_t>> order;
    order.reserve(stations.size());
    for (std::size_t position = 0; position < stations.size(); ++position) {
        order.emplace_back(stations[position]->cityName(), position);
    }
    const QCollator collator = cityNameCollator();
    std::stable_sort(order.begin(), order.end(), [&collator](const auto& left, const auto& right) {
        return collator.compare(left.first, right.first) < 0;
    });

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
