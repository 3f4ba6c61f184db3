/*
 * Hands out rising tickets for downloaded addresses and keeps the latest 256 of them in one ring,
 * guarded by a mutex.
 */
#include <array>
#include <mutex>
#include <utility>

#include "feeds/download/download_worker.h"

namespace {

constexpr std::size_t kKeptAddresses = 256;

struct AddressRing {
  std::mutex mutex;
  std::intptr_t last_ticket = 0;
  std::array<std::pair<std::intptr_t, std::string>, kKeptAddresses> slots;
};

AddressRing& Ring() {
  static AddressRing ring;
  return ring;
}

}  // namespace

std::intptr_t RecordDownloadedAddress(std::string address) {
  AddressRing& ring = Ring();
  std::lock_guard lock(ring.mutex);
  const std::intptr_t ticket = ++ring.last_ticket;
  // Ticket 257 lands in slot 1, over ticket 1.
  ring.slots[static_cast<std::size_t>(ticket) % kKeptAddresses] = {ticket, std::move(address)};
  return ticket;
}

std::optional<std::string> DownloadedAddress(std::intptr_t ticket) {
  AddressRing& ring = Ring();
  // Unused slots hold ticket 0, so without this check 0 would match slot 0.
  if (ticket <= 0) return std::nullopt;
  std::lock_guard lock(ring.mutex);
  const auto& slot = ring.slots[static_cast<std::size_t>(ticket) % kKeptAddresses];
  // Asking for 1 after 257 ends here.
  if (slot.first != ticket) return std::nullopt;
  return slot.second;
}
