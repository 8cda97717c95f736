#pragma once

#include <QString>

// The logo image of a competitor's company, by exact, case-sensitive name; "tiny_white.jpg" for
// a company without a logo of its own.
QString companyLogoName(const QString& company);
