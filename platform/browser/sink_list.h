#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/com/hresult.h"

namespace platform::browser {

// The sinks connected to one event source, by cookie. Holds a reference to each sink. Callers
// iterate over a copy (Snapshot) so that a sink may unadvise itself, or others, while being
// called.
template <class Sink>
class SinkList {
 public:
  com::HRESULT Advise(Sink* sink, std::uint32_t* cookie) {
    if (!sink || !cookie) return com::E_POINTER;
    *cookie = ++last_cookie_;
    sinks_.emplace_back(*cookie, com::ComPtr<Sink>(sink));
    return com::S_OK;
  }
  com::HRESULT Unadvise(std::uint32_t cookie) {
    for (auto it = sinks_.begin(); it != sinks_.end(); ++it) {
      if (it->first == cookie) {
        sinks_.erase(it);
        return com::S_OK;
      }
    }
    return com::E_INVALIDARG;
  }
  std::vector<com::ComPtr<Sink>> Snapshot() const {
    std::vector<com::ComPtr<Sink>> copy;
    for (const auto& entry : sinks_) copy.push_back(entry.second);
    return copy;
  }
  bool empty() const { return sinks_.empty(); }
  void Clear() { sinks_.clear(); }

 private:
  std::vector<std::pair<std::uint32_t, com::ComPtr<Sink>>> sinks_;
  std::uint32_t last_cookie_ = 0;
};

}  // namespace platform::browser
