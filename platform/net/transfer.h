#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "platform/base/result.h"
#include "platform/net/session.h"

namespace platform::net {

// One libcurl transfer driven by its own multi handle from the caller's thread. Nothing runs in
// the background: libcurl only moves data while Start or Read pump it, and the body callback
// pauses the transfer once the read-ahead is full, so memory stays bounded by what the reader
// asks for however long the body is. A stop requested on `stop` wakes the pumping thread from any
// other thread and ends the transfer with CURLE_ABORTED_BY_CALLBACK.
class Transfer {
 public:
  // Sends the request and waits for the final response's headers.
  static platform::Result<std::unique_ptr<Transfer>> Start(const std::string& url,
                                                           const SessionOptions& options,
                                                           std::stop_token stop = {});
  ~Transfer();
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  long status() const { return status_; }
  const std::string& content_type() const { return content_type_; }
  const std::string& final_url() const { return final_url_; }

  platform::Result<std::size_t> Read(char* buffer, std::size_t size);

 private:
  Transfer() = default;
  platform::Status Configure(const std::string& url, const SessionOptions& options,
                             std::stop_token stop);
  // Moves the transfer on until `ready` holds or it has finished (a requested stop finishes it);
  // fails only when libcurl's multi interface itself fails.
  platform::Status Pump(const std::function<bool()>& ready);
  void NoteFinished();
  void CaptureResponse();
  std::size_t Buffered() const { return buffer_.size() - read_position_; }

  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);

  // Interrupts the multi handle's poll; curl_multi_wakeup is the one call libcurl allows from
  // another thread.
  struct Wake {
    CURLM* multi;
    void operator()() const { curl_multi_wakeup(multi); }
  };

  CURLM* multi_ = nullptr;
  CURL* easy_ = nullptr;
  curl_slist* request_headers_ = nullptr;
  char error_text_[CURL_ERROR_SIZE] = {};

  std::string buffer_;  // body received, not yet read past read_position_
  std::size_t read_position_ = 0;
  std::size_t read_ahead_ = 0;
  bool paused_ = false;

  bool headers_complete_ = false;  // the final response's headers have all arrived
  bool location_seen_ = false;     // the response being received carries a Location
  bool finished_ = false;
  CURLcode result_ = CURLE_OK;

  std::stop_token stop_;
  std::optional<std::stop_callback<Wake>> wake_;  // gone before the multi handle it wakes

  long status_ = 0;
  std::string content_type_;
  std::string final_url_;
};

}  // namespace platform::net
