#pragma once
// Level 5 keeps the state of its items in their opacity; these are the codes
// that more than one step reads. 254 and 253 look no different from full
// opacity, so the codes never show.
namespace level5 {

inline constexpr int kPickable = 255;    // a tool can be taken; a screw waits; a hole is not drilled
inline constexpr int kUnpickable = 254;  // moving back, leaving or placed for good; a screw in its hole
inline constexpr int kTightened = 253;   // a screw turned home

}  // namespace level5
