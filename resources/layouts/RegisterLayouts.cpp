#include "AppLayouts.h"

void registerLayouts() {
    static const bool registered = [] {
        registerMainWindowLayout();
        registerLoginLayout();
        registerAppInfoLayout();
        registerReportingLayout();
        registerNumpadAccessoryLayout();
        registerSegues();
        return true;
    }();
    (void)registered;
}
