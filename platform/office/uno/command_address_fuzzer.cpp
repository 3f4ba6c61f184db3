// Command addresses come from LibreOffice's dispatch, which any macro or remote client can
// reach: parsing must hold for any bytes, and what parses must build back to the same address.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/office/uno/command_address.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view address(reinterpret_cast<const char*>(data), size);
  const auto command = platform::office::uno::ParseCommandAddress(address);
  if (command) {
    const auto again =
        platform::office::uno::ParseCommandAddress(platform::office::uno::CommandAddress(*command));
    if (!again || again->bar != command->bar || again->caption != command->caption) std::abort();
  }
  return 0;
}
