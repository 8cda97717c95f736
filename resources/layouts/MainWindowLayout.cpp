#include "Layouts.h"

void registerMainWindowLayout() {}
