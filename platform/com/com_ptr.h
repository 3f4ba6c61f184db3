#pragma once

#include <cstddef>
#include <utility>

#include "platform/com/unknown.h"

namespace platform::com {

// Owns one reference to an interface pointer: copying adds a reference, destruction releases it.
// Not thread-safe itself (like any value); the object it points to decides its own threading.
template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}  // NOLINT: implicit from nullptr
  // Shares `ptr`: adds a reference of its own. Use Attach to take over one.
  explicit ComPtr(T* ptr) : ptr_(ptr) { AddRefHeld(); }
  ComPtr(const ComPtr& other) : ptr_(other.ptr_) { AddRefHeld(); }
  ComPtr(ComPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
  ~ComPtr() { Reset(); }

  ComPtr& operator=(const ComPtr& other) {
    ComPtr(other).Swap(*this);
    return *this;
  }
  ComPtr& operator=(ComPtr&& other) noexcept {
    ComPtr(std::move(other)).Swap(*this);
    return *this;
  }
  ComPtr& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }

  // Takes over the reference the caller holds on `ptr`, releasing the one held before.
  void Attach(T* ptr) {
    Reset();
    ptr_ = ptr;
  }
  // Gives the reference to the caller, who must release it.
  [[nodiscard]] T* Detach() { return std::exchange(ptr_, nullptr); }
  void Reset() {
    if (T* old = std::exchange(ptr_, nullptr)) old->Release();
  }
  void Swap(ComPtr& other) noexcept { std::swap(ptr_, other.ptr_); }

  T* get() const { return ptr_; }
  T* operator->() const { return ptr_; }
  T& operator*() const { return *ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }

  // For an out parameter of a call that hands back a reference: releases what is held first.
  T** put() {
    Reset();
    return &ptr_;
  }
  void** put_void() { return reinterpret_cast<void**>(put()); }

  // The interface U of the same object, or an empty pointer when it has none.
  template <class U>
  ComPtr<U> As() const {
    ComPtr<U> result;
    if (ptr_) ptr_->QueryInterface(U::kIid, result.put_void());
    return result;
  }

  // Hands a new reference to a caller's out parameter (as a QueryInterface or factory would).
  HRESULT CopyTo(T** out) const {
    if (!out) return E_POINTER;
    *out = ptr_;
    AddRefHeld();
    return S_OK;
  }

  friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.ptr_ == b.ptr_; }
  friend bool operator==(const ComPtr& a, std::nullptr_t) { return a.ptr_ == nullptr; }

 private:
  void AddRefHeld() const {
    if (ptr_) ptr_->AddRef();
  }

  T* ptr_ = nullptr;
};

// Takes over a reference the caller already holds.
template <class T>
ComPtr<T> AdoptRef(T* ptr) {
  ComPtr<T> result;
  result.Attach(ptr);
  return result;
}

}  // namespace platform::com
