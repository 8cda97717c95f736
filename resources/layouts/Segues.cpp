#include "Layouts.h"

void registerSegues() {}
