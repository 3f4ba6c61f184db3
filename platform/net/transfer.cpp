#include "platform/net/transfer.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "platform/net/curl_errors.h"

namespace platform::net {

namespace {

// Bytes the transfer may run ahead of the reader before it is paused.
constexpr std::size_t kReadAhead = 256 * 1024;
constexpr long kMaxRedirects = 10;
constexpr int kPollSliceMs = 200;

bool IsFollowedRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

}  // namespace

platform::Result<std::unique_ptr<Transfer>> Transfer::Start(const std::string& url,
                                                            const SessionOptions& options,
                                                            std::stop_token stop) {
  std::unique_ptr<Transfer> transfer(new Transfer());
  if (Status configured = transfer->Configure(url, options, std::move(stop)); !configured) {
    return configured;
  }
  Transfer* self = transfer.get();
  if (Status pumped = self->Pump([self] { return self->headers_complete_; }); !pumped) {
    return pumped;
  }
  // A transfer that broke after the final headers still opened; Read reports the break once the
  // bytes that did arrive are consumed.
  if (!self->headers_complete_ && self->result_ != CURLE_OK) return ErrorFromCurl(self->result_);
  self->CaptureResponse();
  return transfer;
}

Transfer::~Transfer() {
  wake_.reset();
  if (multi_ != nullptr && easy_ != nullptr) curl_multi_remove_handle(multi_, easy_);
  if (easy_ != nullptr) curl_easy_cleanup(easy_);
  if (multi_ != nullptr) curl_multi_cleanup(multi_);
  curl_slist_free_all(request_headers_);
}

platform::Status Transfer::Configure(const std::string& url, const SessionOptions& options,
                                     std::stop_token stop) {
  multi_ = curl_multi_init();
  easy_ = curl_easy_init();
  request_headers_ = curl_slist_append(nullptr, "Cache-Control: no-cache");
  request_headers_ = curl_slist_append(request_headers_, "Pragma: no-cache");
  if (multi_ == nullptr || easy_ == nullptr || request_headers_ == nullptr) {
    return kErrorNotEnoughMemory;
  }
  // Proxies are deliberately not set here: libcurl then takes them from http_proxy, https_proxy
  // and no_proxy, which is how the user configures them.
  bool ok =
      curl_easy_setopt(easy_, CURLOPT_URL, url.c_str()) == CURLE_OK &&
      curl_easy_setopt(easy_, CURLOPT_USERAGENT, options.user_agent.c_str()) == CURLE_OK &&
      curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
      curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
      curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
      curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK &&
      curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, options.connect_timeout_ms) == CURLE_OK &&
      curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, options.total_timeout_ms) == CURLE_OK &&
      curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, request_headers_) == CURLE_OK &&
      curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
      curl_easy_setopt(easy_, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L) == CURLE_OK &&
      curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, error_text_) == CURLE_OK &&
      curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Transfer::OnBody) == CURLE_OK &&
      curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this) == CURLE_OK &&
      curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader) == CURLE_OK &&
      curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this) == CURLE_OK;
  if (!ok) return kErrorGenericFailure;
  read_ahead_ = kReadAhead;
  if (curl_multi_add_handle(multi_, easy_) != CURLM_OK) return kErrorGenericFailure;
  stop_ = std::move(stop);
  wake_.emplace(stop_, Wake{multi_});
  return Status::Ok();
}

platform::Status Transfer::Pump(const std::function<bool()>& ready) {
  while (!finished_ && !ready()) {
    if (stop_.stop_requested()) {
      finished_ = true;
      result_ = CURLE_ABORTED_BY_CALLBACK;
      break;
    }
    if (paused_ && Buffered() < read_ahead_) {
      paused_ = false;
      // Resuming may hand over the held-back data right away, through OnBody.
      curl_easy_pause(easy_, CURLPAUSE_CONT);
      continue;
    }
    int running = 0;
    if (curl_multi_perform(multi_, &running) != CURLM_OK) return kErrorGenericFailure;
    NoteFinished();
    if (finished_ || ready()) break;
    if (curl_multi_poll(multi_, nullptr, 0, kPollSliceMs, nullptr) != CURLM_OK) {
      return kErrorGenericFailure;
    }
  }
  return Status::Ok();
}

void Transfer::NoteFinished() {
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
    if (message->msg == CURLMSG_DONE && message->easy_handle == easy_) {
      finished_ = true;
      result_ = message->data.result;
    }
  }
}

void Transfer::CaptureResponse() {
  curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status_);
  char* type = nullptr;
  if (curl_easy_getinfo(easy_, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type != nullptr) {
    content_type_ = type;
  }
  char* url = nullptr;
  if (curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url != nullptr) {
    final_url_ = url;
  }
}

platform::Result<std::size_t> Transfer::Read(char* buffer, std::size_t size) {
  read_ahead_ = std::max(kReadAhead, size);
  if (Status pumped = Pump([this, size] { return Buffered() >= size; }); !pumped) return pumped;
  // A stopped transfer hands out nothing more, not even what it had buffered.
  if (stop_.stop_requested()) return ErrorFromCurl(CURLE_ABORTED_BY_CALLBACK);
  std::size_t count = std::min(size, Buffered());
  if (count == 0) {
    if (finished_ && result_ != CURLE_OK) return ErrorFromCurl(result_);
    return std::size_t{0};
  }
  std::memcpy(buffer, buffer_.data() + read_position_, count);
  read_position_ += count;
  if (read_position_ == buffer_.size()) {
    buffer_.clear();
    read_position_ = 0;
  } else if (read_position_ > buffer_.size() / 2) {
    buffer_.erase(0, read_position_);
    read_position_ = 0;
  }
  return count;
}

std::size_t Transfer::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
  auto* transfer = static_cast<Transfer*>(self);
  if (transfer->Buffered() >= transfer->read_ahead_) {
    transfer->paused_ = true;
    return CURL_WRITEFUNC_PAUSE;
  }
  // Bodies of followed redirects never reach here, so any body belongs to the final response.
  transfer->headers_complete_ = true;
  transfer->buffer_.append(data, size * count);
  return size * count;
}

std::size_t Transfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
  auto* transfer = static_cast<Transfer*>(self);
  std::string_view line(data, size * count);
  if (StartsWithNoCase(line, "HTTP/")) {
    transfer->location_seen_ = false;
  } else if (StartsWithNoCase(line, "Location:")) {
    transfer->location_seen_ = true;
  } else if (line == "\r\n" || line == "\n") {
    long status = 0;
    curl_easy_getinfo(transfer->easy_, CURLINFO_RESPONSE_CODE, &status);
    // An interim 1xx or a redirect about to be followed is not the answer the caller waits for.
    bool interim = status < 200 || (IsFollowedRedirect(status) && transfer->location_seen_);
    if (!interim) transfer->headers_complete_ = true;
  }
  return size * count;
}

}  // namespace platform::net
