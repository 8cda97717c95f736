#pragma once

#include <optional>
#include <string>

// What a benchmark's figure must meet, and the one line each aim is printed as.
//
// An aim is a ratio of the figure to its floor measured in the same run ("<= 1.5": at most 1.5
// times the floor), or a bound on the figure itself in the unit it is printed in ("<= 16 ms",
// "<= 3 MB"), or no aim at all (a figure shown for reference). It is made with the named
// constructors below, or from its text, which is read as follows: words first are kept as a
// description ("longest gap <= 16 ms"); "<=" or ">=" and a number make the bound; a unit after
// the number ("ms", "s", "MB") makes it a bound on the figure, no unit a bound on the ratio; a
// last "at N" limits the aim to the benchmark whose name holds the argument N ("<= 100 ms at
// 200000"), the others showing the figure without a verdict. Any other text ("reference",
// "figure") is no aim and is shown as it is.
class Aim {
public:
    enum class Bound { None, RatioAtMost, RatioAtLeast, FigureAtMost, FigureAtLeast };

    static Aim ratioAtMost(double bound);
    static Aim ratioAtLeast(double bound);
    // `bound` in the figure's unit, which the aim names ("ms" for times).
    static Aim figureAtMost(double bound, const std::string& unit);
    static Aim figureAtLeast(double bound, const std::string& unit);
    static Aim none(const std::string& note = "reference");

    // The aim read from its text, as described above.
    Aim(const char* text);
    Aim(const std::string& text);

    // The aim as printed: "<= 1.5", "<= 16 ms", "reference".
    const std::string& text() const { return _text; }
    // Whether the benchmark named `benchmark` is held to the aim (see "at N").
    bool appliesTo(const std::string& benchmark) const;
    // Met or not; none when there is no aim, or the aim needs a floor and there is none.
    // `figure` and `floor` are in the aim's unit (times in ms).
    std::optional<bool> met(double figure, std::optional<double> floor) const;

private:
    Aim() = default;

    Bound _bound = Bound::None;
    double _value = 0;
    double _scale = 1; // the aim's unit in the figure's: 1000 for "s" against times in ms
    std::string _only; // the argument the aim is limited to, when it is
    std::string _text;
};

// Prints one aim as the line that scripts/bench collects into its closing summary:
//
//   aim | WHAT | FIGURE UNIT | FLOOR UNIT | RATIO | AIM | VERDICT
//
// WHAT names the figure (a benchmark's name without its repetition and time suffixes), FLOOR
// and RATIO are "-" when there is no floor, VERDICT is "met", "NOT MET" or "-" (no aim). Figures
// are printed with three significant digits at least. Programs that do not run their figures
// through the ratio reporter call this for each aim they have.
void printAimLine(const std::string& what, double figure, std::optional<double> floor,
                  const std::string& unit, const Aim& aim);

// `benchmark` without the suffixes that name how it was run: "/iterations:2", "/repeats:5",
// "/manual_time", "/real_time", "/min_time:…".
std::string figureName(const std::string& benchmark);
