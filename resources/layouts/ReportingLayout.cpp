#include "Layouts.h"

void registerReportingLayout() {}
