#include "platform/net/request.h"

#include "platform/net/transfer.h"

namespace platform::net {

Request::Request(std::unique_ptr<Transfer> transfer) : transfer_(std::move(transfer)) {}
Request::~Request() = default;

long Request::status() const {
  return transfer_->status();
}
const std::string& Request::content_type() const {
  return transfer_->content_type();
}
const std::string& Request::final_url() const {
  return transfer_->final_url();
}

platform::Result<std::size_t> Request::Read(char* buffer, std::size_t size) {
  return transfer_->Read(buffer, size);
}

}  // namespace platform::net
