#pragma once

// The property of a competitor entry field holding the competitor list's rebuild count at the
// time the field was made.
inline constexpr char listGenerationProperty[] = "listGeneration";
