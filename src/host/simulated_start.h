#pragma once
// Where the day stands when a run on the simulated clock starts: at noon, so
// that every such run (a course, a seek, a recording, a picture of a scene) is
// the same.
namespace host {

inline constexpr double kSimulatedStartOfDay = 12 * 3600.0;

}  // namespace host
