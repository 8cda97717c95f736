-- Schema of the prepared database shipped with the app and copied once to the device.
-- It carries no rows: the station list is refilled from the price service at every sign-in.
-- Every column the app reads is text and never NULL, so that each value read is a string.

-- One row per favourite station of an employee; a repeated add is refused by the uniqueness
-- rule, so each station appears once in an employee's favourites.
CREATE TABLE Favorites (
    id INTEGER PRIMARY KEY,
    employeeID TEXT NOT NULL,
    stationID TEXT NOT NULL,
    UNIQUE (employeeID, stationID)
);

-- The full station list as the price service sent it. Station numbers are not unique here: the
-- list is stored as received, and one duplicate must not make a whole refresh fail.
CREATE TABLE StationList (
    shortID TEXT NOT NULL DEFAULT '',
    streetName TEXT NOT NULL DEFAULT '',
    cityName TEXT NOT NULL DEFAULT '',
    segment TEXT NOT NULL DEFAULT ''
);

-- Looking up one station and joining favourites with their stations go by station number.
CREATE INDEX StationList_shortID ON StationList (shortID);

-- The employees who have signed in on this device.
CREATE TABLE RegisteredUsers (
    loennr TEXT NOT NULL UNIQUE
);
