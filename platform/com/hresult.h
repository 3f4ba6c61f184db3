#pragma once

#include <cstdint>

#include "platform/base/error.h"

namespace platform::com {

// The result code of every COM call. Negative values are failures; the high bit is the severity,
// bits 16-26 the facility, the low 16 bits the code. Values cross module boundaries unchanged,
// so they keep the numbers the system documents.
using HRESULT = std::int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;

inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
inline constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFF);
inline constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154);

constexpr bool Succeeded(HRESULT hr) {
  return hr >= 0;
}
constexpr bool Failed(HRESULT hr) {
  return hr < 0;
}

// An error number of the system as a failure code (severity set, facility 7, the number in the
// low 16 bits); success stays S_OK.
constexpr HRESULT HResultFromError(platform::ErrorCode code) {
  if (code == platform::kSuccess) return S_OK;
  return static_cast<HRESULT>(0x80070000u | (code & 0xFFFFu));
}

// The error numbers a module load fails with, as result codes: the file is missing or is not a
// loadable module; the module lacks one of the entry points.
inline constexpr HRESULT kModuleNotFound = HResultFromError(126);
inline constexpr HRESULT kEntryPointNotFound = HResultFromError(127);

}  // namespace platform::com
