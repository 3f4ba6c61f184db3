#include "platform/net/session.h"

#include "platform/net/address_check.h"
#include "platform/net/curl_errors.h"
#include "platform/net/net_error.h"
#include "platform/net/transfer.h"

namespace platform::net {

platform::Result<std::unique_ptr<Session>> Session::Create(SessionOptions options,
                                                           std::stop_token stop) {
  if (!EnsureCurlInitialised()) return kErrorGenericFailure;
  return std::unique_ptr<Session>(new Session(std::move(options), std::move(stop)));
}

platform::Result<std::unique_ptr<Request>> Session::Open(const std::string& url) const {
  if (stop_.stop_requested()) return kErrorInternetOperationCancelled;
  if (Status allowed = CheckAddress(url); !allowed) return allowed;
  auto transfer = Transfer::Start(url, options_, stop_);
  if (!transfer) return transfer.status();
  return std::make_unique<Request>(std::move(transfer).value());
}

}  // namespace platform::net
