#pragma once

#include <QString>

#include <cstdint>

// The value of a price or limit text: the number formed by its digits, every other character
// skipped, so "11,39" is 1139 øre. A text with more than nine digits saturates at the largest
// 32-bit value instead of overflowing.
std::int32_t Field2Int(const QString& text);

// The discount of one grade as the own-prices table shows it ("00,30", "-0,20"), or the empty
// text when the list price does not start with a positive whole number of kroner.
QString discountText(const QString& listPrice, const QString& pumpPrice);
