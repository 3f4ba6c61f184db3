#pragma once

#include <cstdint>
#include <span>

#include "platform/com/unknown.h"

namespace platform::browser::band {

// The value of a command's argument or answer: nothing, a 32-bit number or a boolean.
struct CommandArg {
  enum class Type { kEmpty, kInt32, kBool };
  Type type = Type::kEmpty;
  std::int32_t int_value = 0;
  bool bool_value = false;

  static CommandArg Int32(std::int32_t value) { return {Type::kInt32, value, false}; }
};

// One command of a QueryStatus question; the target sets `flags`.
struct CommandStatus {
  std::uint32_t command_id = 0;
  std::uint32_t flags = 0;
};

// The band container's command group. Its command kBandInfoChanged (argument: the band id as
// kInt32) tells the host that a band's size or flags changed, so that it asks GetBandInfo again
// and lays the container out anew.
inline constexpr com::Guid kDeskBandCommandGroup =
    com::MakeGuid("602695C3-8A7B-4674-835A-07CD65B341D8");
inline constexpr std::uint32_t kBandInfoChanged = 0;

// Commands by group and number, sent between a band and its site in both directions.
class CommandTarget : public com::Unknown {
 public:
  static constexpr com::Guid kIid = com::MakeGuid("1A60941D-63BB-48F5-A073-B773695A7DE5");

  // `group` null is the standard group.
  virtual com::HRESULT QueryStatus(const com::Guid* group, std::span<CommandStatus> commands) = 0;
  // `in` and `out` may be null. E_FAIL (or another failure) for a command the target does not
  // know; E_INVALIDARG for a known command with an unusable argument.
  virtual com::HRESULT Exec(const com::Guid* group, std::uint32_t command_id, std::uint32_t options,
                            const CommandArg* in, CommandArg* out) = 0;
};

}  // namespace platform::browser::band
