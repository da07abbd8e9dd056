#pragma once
// The seven projections by name, and what kind of coordinates each holds.

#include <array>
#include <optional>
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

// The projections in the order of kProjectionNames.
enum class Projection {
  kCassiniOld,
  kCassiniGeocentric,
  kGdm2000,
  kMrt48,
  kMrsoOld,
  kRsoGeocentric,
  kWgs84,
};
inline constexpr int kProjectionCount = 7;

inline constexpr std::string_view NameOf(Projection p) {
  return kProjectionNames[static_cast<std::size_t>(p)];
}

// True for a grid of eastings and northings (metres); false for latitude and longitude.
inline constexpr bool IsGrid(Projection p) {
  return p == Projection::kCassiniOld || p == Projection::kCassiniGeocentric ||
         p == Projection::kMrsoOld || p == Projection::kRsoGeocentric;
}

// ASCII letter case is ignored; nothing else is (no trimming).
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// The projection of a name, letter case ignored; nullopt for any other text.
std::optional<Projection> ProjectionFromName(std::string_view name);
