#include "AppLayouts.h"

void registerLayouts() {
    static const bool registered = [] {
        registerMainWindowLayout();
        registerLoginLayout();
        registerAppInfoLayout();
        registerReportingLayout();
        registerStationListLayout();
        registerFavoritePickerLayout();
        registerSegues();
        return true;
    }();
    (void)registered;
}
