#pragma once

namespace core {

// How far something is done, as a check box of the scale trees shows it. For a scale: no check
// box (or an unreadable scale file), nothing answered, partly answered, every topic answered;
// for a scale of a choice: not chosen, some below chosen, chosen. The check tree reports these
// numbers to its users, so they are fixed.
enum CheckState : int { kNoCheckBox = 0, kUnchecked = 1, kPartial = 2, kChecked = 3 };

} // namespace core
