#pragma once
// Units of length of the old Malayan grids: the chain, as the polynomial and the Malayan RSO
// hold it.

namespace tanjova {

// One chain in metres.
inline constexpr double kChain = 20.11678249;

}  // namespace tanjova
