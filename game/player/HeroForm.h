#pragma once

// A hero's two forms: what Config.CurrentIndex and PowerManager.DefPlayer hold, and the digit
// that ends Config's per-form fields (Anim1, MinusHealths2 ...). Plain ints, as those fields are.

namespace wg::HeroForm {
enum : int {
  Base = 1,         // the form with half the power bar or less
  Transformed = 2,  // the stronger form; a hero enters a level in it
};

constexpr bool IsForm(int form) { return form == Base || form == Transformed; }
}  // namespace wg::HeroForm
