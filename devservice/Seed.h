#pragma once

#include "DemoData.h"
#include "PriceStore.h"

#include <QString>

// Stores the demo data in a store that has none yet, with each password as a salted hash.
// Returns whether the store holds the demo data afterwards; `error` says why not.
bool seedStore(PriceStore& store, const DemoData& data, QString* error);
