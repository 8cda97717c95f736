#pragma once

#include <QString>

// The logo image of a station by the segment (brand code) of its station-list entry: the exact,
// case-sensitive "Tolva" shows the company's own logo, any other brand code the other one.
QString brandLogoName(const QString& segment);
