#pragma once
// Operations that animation clips, buttons and delayed calls reach by name.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace wg {

struct OpArg {
  enum class Kind { None, Int, Float, String };
  Kind kind = Kind::None;
  int i = 0;
  float f = 0;
  std::string s;

  static OpArg None() { return {}; }
  static OpArg Int(int v) { return {Kind::Int, v, static_cast<float>(v), {}}; }
  static OpArg Float(float v) { return {Kind::Float, static_cast<int>(v), v, {}}; }
  static OpArg String(std::string v) { return {Kind::String, 0, 0, std::move(v)}; }
};

// The argument type of a lambda taking zero or one argument (void for none).
template <class F>
struct OpArgOf : OpArgOf<decltype(&F::operator())> {};
template <class C, class R>
struct OpArgOf<R (C::*)() const> { using type = void; };
template <class C, class R, class A>
struct OpArgOf<R (C::*)(A) const> { using type = std::remove_cvref_t<A>; };

// A component lists its operations once; this visitor either calls the one asked for or
// collects the names (for content checks).
class OperationTable {
 public:
  // Looks up `name` and calls it with `arg`.
  OperationTable(std::string_view name, const OpArg& arg) : name_(name), arg_(&arg) {}
  // Collects every name.
  OperationTable() = default;

  template <class F>
  void operator()(std::string_view n, F&& f) {
    if (!arg_) {
      names_.emplace_back(n);
      return;
    }
    if (found_ || n != name_) return;
    found_ = true;
    using A = typename OpArgOf<std::decay_t<F>>::type;
    if constexpr (std::is_void_v<A>) f();
    else if constexpr (std::is_same_v<A, int>) f(arg_->i);
    else if constexpr (std::is_same_v<A, float>) f(arg_->f);
    else if constexpr (std::is_same_v<A, bool>) f(arg_->i != 0);
    else if constexpr (std::is_same_v<A, std::string>) f(arg_->s);
    else static_assert(sizeof(F) == 0, "operation takes (), (int), (float), (bool) or (string)");
  }

  bool Found() const { return found_; }
  const std::vector<std::string>& Names() const { return names_; }

 private:
  std::string_view name_;
  const OpArg* arg_ = nullptr;
  bool found_ = false;
  std::vector<std::string> names_;
};

}  // namespace wg
