#include "routes/cassini_origins.h"

#include "geodesy/angles.h"

namespace tanjova {

// Latitude and longitude of each zone's origin as fractions of 180 degrees, held.
// Zones 5 to 8 (the quarters of Pahang) share one origin.
const CassiniOriginFractions kCassiniOrigins2009[12] = {
    {0.011347535169753087, 0.5753392530709877},  // 1 Johor
    {0.03313706760802469, 0.5590909417901234},   // 2 Kedah and Perlis
    {0.03274240598765432, 0.5676423457407408},   // 3 Kelantan
    {0.015067336604938272, 0.5663316763580247},  // 4 N.Sembilan and Melaka
    {0.020615267098765433, 0.5690811797376543},  // 5 Pahang
    {0.020615267098765433, 0.5690811797376543},  // 6 Pahang
    {0.020615267098765433, 0.5690811797376543},  // 7 Pahang
    {0.020615267098765433, 0.5690811797376543},  // 8 Pahang
    {0.030116052530864197, 0.5574702961111111},  // 9 Pulau Pinang
    {0.02699482038580247, 0.5600855915740741},   // 10 Perak
    {0.020445027021604938, 0.5639266686728396},  // 11 Selangor and K. Lumpur
    {0.02747680777777778, 0.571631173888889},    // 12 Terengganu
};

const CassiniOriginFractions kCassiniOrigins2000[12] = {
    {0.01134753388888889, 0.5753392550925925},   // 1 Johor
    {0.03313707029320988, 0.5590909546296297},   // 2 Kedah and Perlis
    {0.032742407021604934, 0.5676423538425927},  // 3 Kelantan
    {0.015067336157407407, 0.5663316816203704},  // 4 N.Sembilan and Melaka
    {0.02061526640432099, 0.5690811847530864},   // 5 Pahang
    {0.02061526640432099, 0.5690811847530864},   // 6 Pahang
    {0.02061526640432099, 0.5690811847530864},   // 7 Pahang
    {0.02061526640432099, 0.5690811847530864},   // 8 Pahang
    {0.03011605606481482, 0.5574703090123456},   // 9 Pulau Pinang
    {0.02699482234567901, 0.5600856024382715},   // 10 Perak
    {0.020445027438271604, 0.563926675632716},   // 11 Selangor and K. Lumpur
    {0.027476808395061728, 0.5716311804938272},  // 12 Terengganu
};

CassiniOrigin CassiniOriginFor(int zone, int datumYear) {
  const CassiniOriginFractions& f =
      (datumYear == 2009 ? kCassiniOrigins2009 : kCassiniOrigins2000)[zone - 1];
  return {f.latitude * kPi, f.longitude * kPi};
}

}  // namespace tanjova
