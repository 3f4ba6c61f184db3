#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/result.h"
#include "platform/net/session.h"

namespace platform::net {

// One libcurl transfer driven by its own multi handle from the caller's thread. Nothing runs in
// the background: libcurl only moves data while Start or Read pump it, and the body callback
// pauses the transfer once the read-ahead is full, so memory stays bounded by what the reader
// asks for however long the body is.
class Transfer {
 public:
  // Sends the request and waits for the final response's headers.
  static platform::Result<std::unique_ptr<Transfer>> Start(const std::string& url,
                                                           const SessionOptions& options);
  ~Transfer();
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  long status() const { return status_; }
  const std::string& content_type() const { return content_type_; }
  const std::string& final_url() const { return final_url_; }

  platform::Result<std::size_t> Read(char* buffer, std::size_t size);

 private:
  Transfer() = default;
  platform::Status Configure(const std::string& url, const SessionOptions& options);
  // Moves the transfer on until `ready` holds or it has finished; fails only when libcurl's
  // multi interface itself fails.
  platform::Status Pump(const std::function<bool()>& ready);
  void NoteFinished();
  void CaptureResponse();
  std::size_t Buffered() const { return buffer_.size() - read_position_; }

  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);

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

  long status_ = 0;
  std::string content_type_;
  std::string final_url_;
};

}  // namespace platform::net
