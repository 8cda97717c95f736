/*
 * Turns a target such as "<= 16 ms" into a bound and a number, judges measured figures against it,
 * and prints the outcome as one table line. The named constructors and the parsing constructor
 * fill the same fields, which met and appliesTo later only read. printAimLine asks met but not
 * appliesTo, so a caller with an "at N" aim checks that first and passes a different aim when it
 * does not apply.
 */
#include "Aim.h"

#include <cmath>
#include <cstdio>
#include <regex>

namespace {

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value);
    return text;
}

// Three significant digits, and no digits lost before the decimal point.
std::string figureText(double value) {
    char text[32];
    // For 1234, %.3g would give "1.23e+03"; %.0f gives "1234".
    if (std::abs(value) >= 1000) {
        std::snprintf(text, sizeof text, "%.0f", value);
    } else {
        std::snprintf(text, sizeof text, "%.3g", value);
    }
    return text;
}

} // namespace

Aim Aim::ratioAtMost(double bound) {
    Aim aim;
    aim._bound = Bound::RatioAtMost;
    aim._value = bound;
    aim._text = "<= " + number(bound);
    return aim;
}

Aim Aim::ratioAtLeast(double bound) {
    Aim aim = ratioAtMost(bound);
    aim._bound = Bound::RatioAtLeast;
    aim._text = ">= " + number(bound);
    return aim;
}

Aim Aim::figureAtMost(double bound, const std::string& unit) {
    Aim aim;
    aim._bound = Bound::FigureAtMost;
    // The unit goes into the text only and _scale stays 1, so the bound must be in the same unit
    // as the figure later given to met.
    aim._value = bound;
    aim._text = "<= " + number(bound) + " " + unit;
    return aim;
}

Aim Aim::figureAtLeast(double bound, const std::string& unit) {
    Aim aim = figureAtMost(bound, unit);
    aim._bound = Bound::FigureAtLeast;
    aim._text = ">= " + number(bound) + " " + unit;
    return aim;
}

Aim Aim::none(const std::string& note) {
    Aim aim;
    aim._text = note;
    return aim;
}

// Lets a string literal convert to an Aim implicitly; going through std::string would take two
// user-defined conversions, which the language does not chain.
Aim::Aim(const char* text) : Aim(std::string(text)) {}

Aim::Aim(const std::string& text) : _text(text) {
    // Groups used below: 2 the comparison, 3 the number, 5 the unit, 7 the argument after "at".
    // The number has no sign or exponent, so "<= 1e3" does not match and stays a text without a
    // bound.
    static const std::regex form(
        R"(^(.*?)(<=|>=) *([0-9]+(\.[0-9]+)?) *(ms|s|MB)?( +at +([0-9]+))? *$)");
    std::smatch parts;
    if (!std::regex_match(text, parts, form)) {
        return;
    }
    const bool atMost = parts[2] == "<=";
    const bool onFigure = parts[5].matched;
    _bound = onFigure ? (atMost ? Bound::FigureAtMost : Bound::FigureAtLeast)
                      : (atMost ? Bound::RatioAtMost : Bound::RatioAtLeast);
    _value = std::stod(parts[3].str());
    // "<= 0.5 s" keeps _value 0.5 with _scale 1000, so met compares a figure in ms with 500.
    _scale = parts[5] == "s" ? 1000 : 1;
    // An unmatched group yields an empty string, which appliesTo takes as no limit.
    _only = parts[7].str();
}

bool Aim::appliesTo(const std::string& benchmark) const {
    if (_only.empty()) {
        return true;
    }
    // The first hit may lie inside a longer number: for "2000" in "BM_X/12000/2000" the hit within
    // 12000 is rejected, and the search goes on one character later.
    for (size_t at = benchmark.find(_only); at != std::string::npos;
         at = benchmark.find(_only, at + 1)) {
        const size_t end = at + _only.size();
        const bool startsArgument =
            at > 0 && (benchmark[at - 1] == '/' || benchmark[at - 1] == ':');
        const bool endsArgument = end == benchmark.size() || benchmark[end] == '/';
        if (startsArgument && endsArgument) {
            return true;
        }
    }
    return false;
}

std::optional<bool> Aim::met(double figure, std::optional<double> floor) const {
    switch (_bound) {
    case Bound::None:
        return std::nullopt;
    case Bound::RatioAtMost:
    case Bound::RatioAtLeast:
        if (!floor || *floor <= 0) {
            return std::nullopt;
        }
        return _bound == Bound::RatioAtMost ? figure / *floor <= _value : figure / *floor >= _value;
    case Bound::FigureAtMost:
        return figure <= _value * _scale;
    case Bound::FigureAtLeast:
        return figure >= _value * _scale;
    }
    return std::nullopt;
}

void printAimLine(const std::string& what, double figure, std::optional<double> floor,
                  const std::string& unit, const Aim& aim) {
    const std::optional<bool> met = aim.met(figure, floor);
    const std::string floorText = floor ? figureText(*floor) + " " + unit : "-";
    // Same guard as in met: a floor of zero is still printed, but gives no ratio.
    const std::string ratio = floor && *floor > 0 ? number(figure / *floor) : "-";
    std::printf("aim | %s | %s %s | %s | %s | %s | %s\n", what.c_str(), figureText(figure).c_str(),
                unit.c_str(), floorText.c_str(), ratio.c_str(), aim.text().c_str(),
                !met   ? "-"
                : *met ? "met"
                       : "NOT MET");
}

std::string figureName(const std::string& benchmark) {
    static const std::regex suffixes(
        R"(/(iterations|repeats|min_time|threads):[^/]*|/(manual_time|real_time|process_time))");
    return std::regex_replace(benchmark, suffixes, "");
}
