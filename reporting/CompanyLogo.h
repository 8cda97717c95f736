#pragma once

#include <QString>

// The logo image of a competitor's company, by exact, case-sensitive name; "tiny_white.jpg" for
// a company without a logo of its own.
QString companyLogoName(const QString& company);

// The logo image of the station reported for, by the segment of its entry in the station list.
QString brandLogoName(const QString& segment);
