/*
 * Stores a callable of any suitable type in a fixed buffer, next to a pointer to a static table of
 * functions that invoke, move and destroy that type. Emplace chooses the table once, depending on
 * whether the callable fits inline or must be boxed; everything afterwards goes through the table
 * without knowing the type. A null table pointer means empty, and the buffer then holds no object.
 */
#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 48>
class InlineFunction;

/// A move-only callable that keeps captures of up to `Capacity` bytes inside itself, so storing a
/// typical lambda (a `this`, a Ref, a std::function to call back) costs no heap allocation. Larger
/// callables still work; they are boxed on the heap once, when stored.
template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
 public:
  InlineFunction() = default;
  InlineFunction(std::nullptr_t) {}  // NOLINT: reads like std::function
  // Excluding InlineFunction itself keeps this template from wrapping one inside another instead
  // of moving it.
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineFunction> &&
                                              std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
  InlineFunction(F&& f) {  // NOLINT: implicit, so lambdas pass straight in
    Emplace(std::forward<F>(f));
  }
  InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
  InlineFunction& operator=(InlineFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      MoveFrom(other);
    }
    return *this;
  }
  InlineFunction(const InlineFunction&) = delete;
  InlineFunction& operator=(const InlineFunction&) = delete;
  ~InlineFunction() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  // Must not be called while empty, as ops_ is not checked.
  R operator()(Args... args) { return ops_->invoke(&storage_, std::forward<Args>(args)...); }

  void Reset() {
    if (ops_ != nullptr) ops_->destroy(&storage_);
    ops_ = nullptr;
  }

 private:
  struct Ops {
    R (*invoke)(void*, Args&&...);
    // Builds the object in `to` and leaves nothing to destroy in `from`.
    void (*move)(void* from, void* to);
    void (*destroy)(void*);
  };

  // The move constructor is noexcept, so types whose move may throw are boxed, where a move only
  // copies a pointer.
  template <class F>
  static constexpr bool kFitsInline =
      sizeof(F) <= Capacity &&
      alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

  template <class F>
  static R InvokeInline(void* s, Args&&... args) {
    return (*std::launder(static_cast<F*>(s)))(std::forward<Args>(args)...);
  }
  template <class F>
  static void MoveInline(void* from, void* to) {
    F* source = std::launder(static_cast<F*>(from));
    ::new (to) F(std::move(*source));
    source->~F();
  }
  template <class F>
  static void DestroyInline(void* s) {
    std::launder(static_cast<F*>(s))->~F();
  }

  template <class F>
  static F*& Boxed(void* s) {
    return *std::launder(static_cast<F**>(s));
  }
  template <class F>
  static R InvokeBoxed(void* s, Args&&... args) {
    return (*Boxed<F>(s))(std::forward<Args>(args)...);
  }
  template <class F>
  static void MoveBoxed(void* from, void* to) {
    ::new (to) F*(Boxed<F>(from));
  }
  template <class F>
  static void DestroyBoxed(void* s) {
    std::default_delete<F>()(Boxed<F>(s));
  }

  template <class F>
  void Emplace(F&& f) {
    using Fn = std::decay_t<F>;
    if constexpr (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn>) {
      // A null function or member pointer leaves the wrapper empty, so it tests as false.
      if (f == nullptr) return;
    }
    if constexpr (kFitsInline<Fn>) {
      static constexpr Ops kOps{&InvokeInline<Fn>, &MoveInline<Fn>, &DestroyInline<Fn>};
      ::new (&storage_) Fn(std::forward<F>(f));
      // Set only after construction, so ops_ never refers to an object that was not built.
      ops_ = &kOps;
    } else {
      static constexpr Ops kOps{&InvokeBoxed<Fn>, &MoveBoxed<Fn>, &DestroyBoxed<Fn>};
      ::new (&storage_) Fn*(new Fn(std::forward<F>(f)));
      ops_ = &kOps;
    }
  }

  // The target must be empty, as its old callable would be overwritten without being destroyed.
  void MoveFrom(InlineFunction& other) {
    if (other.ops_ == nullptr) return;
    other.ops_->move(&other.storage_, &storage_);
    // Clearing the source stops its destructor from destroying the moved callable again.
    ops_ = std::exchange(other.ops_, nullptr);
  }

  alignas(std::max_align_t) unsigned char storage_[Capacity];
  const Ops* ops_ = nullptr;
};

}  // namespace engine
