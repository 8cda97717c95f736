/*
 * Registers the layouts and segues on the first call; the static's initializer runs only once, so
 * later calls do nothing.
 */
#include "AppLayouts.h"

void registerLayouts() {
    static const bool registered = [] {
        registerMainWindowLayout();
        registerLoginLayout();
        registerAppInfoLayout();
        registerReportingLayout();
        registerStationListLayout();
        registerReportHistoryLayout();
        registerFavoritePickerLayout();
        registerNumpadAccessoryLayout();
        registerSegues();
        return true;
    }();
    (void)registered;
}
