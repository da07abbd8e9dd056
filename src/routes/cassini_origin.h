#pragma once

// Loads the zone's Cassini-Soldner origin for the context's datum year into
// originLatitude/originLongitude (radians). Leaves them for an index outside 1..12.
int LoadCassiniOrigin();

struct CassiniOriginFractions {
  double latitude;   // degrees / 180
  double longitude;  // degrees / 180
};
// Origins by StateIndex - 1; 2009 for datum year 2009, 2000 for every other year.
extern const CassiniOriginFractions kCassiniOrigins2009[12];
extern const CassiniOriginFractions kCassiniOrigins2000[12];
