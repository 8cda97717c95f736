#include "Layouts.h"

void registerLoginLayout() {}
