#include "support/html/unknown.h"

#include <limits>

#include "platform/com/unknown.h"

namespace com = platform::com;

com::HRESULT cUnknown::QueryInterface(const com::Guid& iid, void** out) {
  if (out == nullptr) return com::E_POINTER;
  *out = nullptr;
  if (iid != com::Unknown::kIid) return com::E_NOINTERFACE;
  AddRef();
  *out = this;
  return com::S_OK;
}

std::uint32_t cUnknown::AddRef() {
  std::uint32_t current = refs_.load(std::memory_order_relaxed);
  do {
    if (current == std::numeric_limits<std::uint32_t>::max()) throw xReferenceOverflow();
  } while (!refs_.compare_exchange_weak(current, current + 1, std::memory_order_relaxed));
  return current + 1;
}

std::uint32_t cUnknown::Release() {
  std::uint32_t current = refs_.load(std::memory_order_relaxed);
  do {
    if (current == 0) throw xUnreferenced();
  } while (!refs_.compare_exchange_weak(current, current - 1, std::memory_order_acq_rel));
  if (current - 1 != 0) return current - 1;
  refs_.store(1, std::memory_order_relaxed);
  try {
    delete this;
  } catch (...) {
  }
  return 0;
}

std::uint32_t cUnknown::RefCount() const {
  return refs_.load(std::memory_order_relaxed);
}
