#pragma once
// The Cassini-Soldner origin of each zone, for both datum years.

namespace tanjova {

struct CassiniOriginFractions {
  double latitude;   // degrees / 180
  double longitude;  // degrees / 180
};
// Origins by zone - 1; 2009 for datum year 2009, 2000 for every other year.
extern const CassiniOriginFractions kCassiniOrigins2009[12];
extern const CassiniOriginFractions kCassiniOrigins2000[12];

// The origin in radians (fraction * pi).
struct CassiniOrigin {
  double latitude;
  double longitude;
};

// The origin of a zone (1..12) for a datum year.
CassiniOrigin CassiniOriginFor(int zone, int datumYear);

}  // namespace tanjova
