// The vehicle kit's scalar helpers: clamped blends, limits, stepped moves and angle smoothing.
#pragma once

namespace game {

/// X limited to [LO, HI].
float Clamp(float x, float lo, float hi);

/// A + (B − A) × K, with K clamped to [0, 1] so a late frame never overshoots B.
float Lerp(float a, float b, float k);

/// CURRENT moved towards TARGET by at most MAXDELTA (>= 0); TARGET itself once it lies within the step.
float MoveTowards(float current, float target, float maxDelta);

/// Critically damped smoothing of an angle (degrees) towards TARGET along the shorter arc.
/// VELOCITY (degrees per second) is the caller's smoothing state, carried between calls;
/// SMOOTHTIME (seconds) is floored at 0.0001; DELTATIME is the seconds since the last call.
/// The result is not wrapped: from 350 towards 10 it climbs through 360.
float DampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime);

}  // namespace game
