#pragma once

#include <QString>

// The texts of the reporting screen that are built from the station's fields.

// "Havnevej 3, 6000 Nordby": address and city trimmed of white space and line ends, the postal
// code as it stands.
QString stationAddressLine(const QString& address, const QString& postalcode, const QString& city);

// The white column labels of a heading bar: the caption, `gap` blanks, "BF92", 7 blanks, "Diesel".
QString headingBarText(const QString& caption, int gap);

// "Halvik - Nordby" and "Skolevej 20 (850m)" of a competitor row.
QString competitorTitle(const QString& company, const QString& city);
QString competitorDetail(const QString& address, const QString& distance);

// "1 indberetning venter", "2 indberetninger venter" beside the toolbar; empty when none waits.
QString waitingReportsText(int count);
