#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/base/result.h"

namespace platform::net {

class Transfer;

// One GET in flight, made by Session::Open. The status is known as soon as the request exists;
// the body is pulled with Read, so a caller never holds more than about what it asks for plus a
// small read-ahead, however long the body is.
//
// A Request belongs to one thread at a time (it is not internally locked) and may outlive the
// Session that opened it. Destroying it abandons the transfer and closes the connection.
class Request {
 public:
  explicit Request(std::unique_ptr<Transfer> transfer);
  ~Request();
  Request(const Request&) = delete;
  Request& operator=(const Request&) = delete;

  // The final HTTP status (after redirects).
  long status() const;
  // The Content-Type of the final response, empty if it had none.
  const std::string& content_type() const;
  // The address that answered, after redirects.
  const std::string& final_url() const;

  // Copies up to `size` bytes of the body into `buffer`, waiting until that many have arrived or
  // the body ends. Answers the number copied; 0 means the body has ended cleanly. A body that
  // breaks off (connection dropped, fewer bytes than announced) fails with 12030, a time-out with
  // 12002; after a failure every further Read fails the same way. A `size` of 0 answers 0
  // without waiting.
  platform::Result<std::size_t> Read(char* buffer, std::size_t size);

 private:
  std::unique_ptr<Transfer> transfer_;
};

}  // namespace platform::net
