#include "Layouts.h"

void registerAppInfoLayout() {}
