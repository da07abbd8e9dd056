#pragma once
#include <array>
#include <string_view>

// The projection names exactly as the window's From and To lists show them.
inline constexpr std::string_view kCassiniOld = "Cassini-Soldner(Old)";
inline constexpr std::string_view kCassiniGeocentric = "Cassini-Soldner Geocentric";
inline constexpr std::string_view kGdm2000 = "GDM2000";
inline constexpr std::string_view kMrt48 = "MRT48";
inline constexpr std::string_view kMrsoOld = "MRSO(Old)";
inline constexpr std::string_view kRsoGeocentric = "RSO Geocentric for Peninsular";
inline constexpr std::string_view kWgs84 = "WGS84";

inline constexpr std::array<std::string_view, 7> kProjectionNames = {
    kCassiniOld, kCassiniGeocentric, kGdm2000, kMrt48, kMrsoOld, kRsoGeocentric, kWgs84,
};
