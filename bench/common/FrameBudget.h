#pragma once
// The 60 Hz frame that the benchmarks' budget figures ("share_of_frame", "of_frame") are shares of.
namespace bench {

constexpr double kFrameSeconds = 1.0 / 60.0;

} // namespace bench
