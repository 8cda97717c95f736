#pragma once

// Registers every layout of the app (windows and screens) and the segues between its screens,
// once, before the application is launched.
void registerLayouts();

// The layouts of each screen, registered by registerLayouts.
void registerMainWindowLayout();
void registerLoginLayout();
void registerAppInfoLayout();
void registerReportingLayout();
void registerStationListLayout();
void registerReportHistoryLayout();
void registerFavoritePickerLayout();
void registerNumpadAccessoryLayout();
void registerSegues();
