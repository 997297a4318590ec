// pads.h -- what every backend's game pads share: which pad is in use, which
// direction is held, and when a held direction repeats on a screen.
//
// A backend reports each pad's buttons and stick here as they come (SDL's
// game controller events, XInput's polled state, the headless script) and
// asks back what the game reads: a press as a key code, a held direction at
// every poll of the game loop, a repeat on the screens, and an unplugged pad
// in use as a reason to pause.
#pragma once

#include <cstdint>

namespace kit::pads {

// The left stick's dead zone, out of 32767: a stick at rest drifts a little,
// and a small push must not walk the shooter.
constexpr int StickDeadZone = 10000;

// Every pad forgotten (headlessReset, the kit's start).
void reset();

// A pad came (id: the backend's own number for it, never reused while it is
// plugged in) or went. unplugged returns true when it was the pad in use, the
// one whose button or stick moved last.
void plugged(int id);
bool unplugged(int id);

// The number of pads plugged in.
int count();

// A button of pad id went down or up; code is its KitPad code. Returns the
// code to deliver as a key press (0 for a release, or a D-pad direction
// already held by the stick). The pad becomes the pad in use.
int button(int id, int code, bool down, int64_t nowMs);

// Pad id's left stick stands at (x, y), each -32768..32767, y growing down.
// Returns the direction to deliver as a key press when the stick has just
// left the dead zone or turned to another direction, else 0.
int stick(int id, int x, int y, int64_t nowMs);

// The direction the pad in use holds (D-pad first, then the stick), or 0.
int heldDirection();

// On a screen: the held direction when its repeat is due at nowMs, else 0;
// waitMs becomes how long until the next repeat is due (or stays as it is
// when none is held and shorter).
int repeatDue(int64_t nowMs, int& waitMs);

} // namespace kit::pads
