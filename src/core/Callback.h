// A listener that can be found again: a callable plus the identity that removal compares.
//
// Listener lists add and remove callbacks the way the game's views do: a view adds one of
// its member functions and later removes "the same" function. A std::function cannot be
// compared, so every Callback also carries who it belongs to and which function it is.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <typeindex>
#include <typeinfo>
#include <utility>

template <typename... Args>
class Callback {
 public:
  Callback() = default;

  // A member function of an object: equal to another callback of the same object and function.
  template <typename T>
  Callback(T* object, void (T::*method)(Args...))
      : m_call([object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); }),
        m_owner(object),
        m_kind(typeid(T)) {
    StoreBits(method);
  }

  template <typename T>
  Callback(const T* object, void (T::*method)(Args...) const)
      : m_call([object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); }),
        m_owner(object),
        m_kind(typeid(T)) {
    StoreBits(method);
  }

  // A plain function: equal to another callback of the same function.
  // Implicit, so that a plain function can be passed where a Callback is asked for.
  Callback(void (*function)(Args...)) : m_call(function), m_kind(typeid(function)) {
    StoreBits(function);
  }

  // Any callable that belongs to `owner`: equal to another callback of the same owner made
  // from the same lambda expression (keep the Callback to remove it later).
  template <typename F>
    requires std::is_invocable_v<F&, Args...> && (!std::is_pointer_v<std::decay_t<F>>)
  Callback(const void* owner, F&& callable)
      : m_call(std::forward<F>(callable)), m_owner(owner), m_kind(typeid(std::decay_t<F>)) {}

  void operator()(Args... args) const {
    if (m_call) m_call(std::forward<Args>(args)...);
  }
  explicit operator bool() const { return static_cast<bool>(m_call); }

  bool operator==(const Callback& other) const {
    return m_owner == other.m_owner && m_kind == other.m_kind && m_bits == other.m_bits;
  }

 private:
  template <typename P>
  void StoreBits(const P& pointer) {
    static_assert(sizeof(P) <= sizeof(m_bits), "function pointer larger than expected");
    std::memcpy(m_bits.data(), &pointer, sizeof(P));
  }

  std::function<void(Args...)> m_call;
  const void* m_owner = nullptr;
  std::type_index m_kind = typeid(void);
  std::array<unsigned char, 2 * sizeof(void*)> m_bits{};
};
