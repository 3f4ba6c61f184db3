#include "platform/net/session.h"

#include "platform/net/address_check.h"
#include "platform/net/curl_errors.h"
#include "platform/net/transfer.h"

namespace platform::net {

platform::Result<std::unique_ptr<Session>> Session::Create(SessionOptions options) {
  if (!EnsureCurlInitialised()) return kErrorGenericFailure;
  return std::unique_ptr<Session>(new Session(std::move(options)));
}

platform::Result<std::unique_ptr<Request>> Session::Open(const std::string& url) const {
  if (Status allowed = CheckAddress(url); !allowed) return allowed;
  auto transfer = Transfer::Start(url, options_);
  if (!transfer) return transfer.status();
  return std::make_unique<Request>(std::move(transfer).value());
}

}  // namespace platform::net
