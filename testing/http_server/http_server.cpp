/*
 * Runs the server: one thread accepts connections and hands each to its own worker thread, which
 * loops over reading a request, logging it and answering it. Dispatch picks the handler, and
 * Answer sends the result and decides whether the connection goes on. Start sets up the
 * descriptors before it launches the accepting thread. Stop wakes the threads through an eventfd
 * and a stop signal, joins them and only then closes those descriptors. Routes, folder and TLS
 * context are read by the workers without a lock, while the log, the type override and the worker
 * list each have a mutex.
 */
#include "testing/http_server/http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "testing/http_server/builtin_routes.h"
#include "testing/http_server/connection.h"
#include "testing/http_server/http_message.h"
#include "testing/http_server/stop_signal.h"

namespace testing_support {

namespace {

using http_internal::Connection;

struct Worker {
  std::thread thread;
  // Shared between this entry and the running thread, because entries move when the vector grows
  // or erases while the thread still needs a fixed place to write to.
  std::shared_ptr<std::atomic<bool>> done;
};

bool MakeNonBlocking(int fd) {
  int flags = fcntl(fd, F_GETFL, 0);
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// "/a/../b" must not climb out of the served folder, whoever sends it.
bool IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  std::size_t start = 0;
  // Compares whole segments, so "a..b" passes and "a/.." fails. The bound includes path.size() so
  // that an empty segment after a final slash is visited too; the step past the last segment then
  // ends the loop.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

bool WantsClose(const HttpRequest& request) {
  std::string connection = request.Header("Connection");
  return connection == "close" || connection == "Close";
}

}  // namespace

class HttpServer::Impl {
 public:
  ~Impl() {
    // Workers may still be using the TLS context, so they are joined before it is freed.
    Stop();
    if (tls) SSL_CTX_free(tls);
  }

  bool Start(int requested_port, int& port);
  void Stop();
  HttpResponse Dispatch(const HttpRequest& request);

  std::map<std::string, HttpHandler> exact_routes;
  // Kept in order of registration: of two equal prefixes, Dispatch uses the one added first. In
  // exact_routes a later handler for the same path replaces the earlier one.
  std::vector<std::pair<std::string, HttpHandler>> prefix_routes;
  std::string folder_prefix;
  std::string folder;
  SSL_CTX* tls = nullptr;  // set: every connection speaks TLS

  void SetContentTypeOverride(std::string type) {
    std::lock_guard<std::mutex> lock(override_mutex_);
    content_type_override_ = std::move(type);
  }
  std::string ContentTypeOverride() const {
    std::lock_guard<std::mutex> lock(override_mutex_);
    return content_type_override_;
  }

  mutable std::mutex log_mutex;
  std::vector<HttpRequest> log;

 private:
  void AcceptLoop();
  void Serve(int fd);
  bool Answer(Connection& connection, const HttpRequest& request, bool keep_alive);
  std::optional<HttpResponse> ServeFile(const HttpRequest& request);
  void ReapFinished();

  mutable std::mutex override_mutex_;
  std::string content_type_override_;  // switched by tests while requests come in

  int listen_fd_ = -1;
  // An eventfd that Stop writes to and nothing reads, so it stays readable and wakes every thread
  // that polls it, now or later.
  int wake_fd_ = -1;
  http_internal::StopSignal stop_;
  std::thread acceptor_;
  std::mutex workers_mutex_;
  std::vector<Worker> workers_;
};

bool HttpServer::Impl::Start(int requested_port, int& port) {
  listen_fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  wake_fd_ = eventfd(0, EFD_CLOEXEC);
  if (listen_fd_ < 0 || wake_fd_ < 0) return false;
  int yes = 1;
  // Lets a fixed port be bound again while closed connections from an earlier run still linger in
  // the system.
  setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(requested_port));
  socklen_t length = sizeof address;
  // getsockname comes after bind, since with port 0 the system has chosen the number only by then.
  // On failure port is left unchanged and the descriptors stay open until Stop closes them.
  if (bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listen_fd_, 64) != 0 || !MakeNonBlocking(listen_fd_) ||
      getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return false;
  }
  port = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { AcceptLoop(); });
  return true;
}

void HttpServer::Impl::Stop() {
  if (wake_fd_ >= 0) {
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = write(wake_fd_, &one, sizeof one);
  }
  stop_.Raise();
  // The accepting thread is joined before the worker list is taken, so no worker can be added
  // after the swap and missed by the joins.
  if (acceptor_.joinable()) acceptor_.join();
  std::vector<Worker> workers;
  {
    std::lock_guard<std::mutex> lock(workers_mutex_);
    workers.swap(workers_);
  }
  for (Worker& worker : workers) worker.thread.join();
  if (listen_fd_ >= 0) close(listen_fd_);
  if (wake_fd_ >= 0) close(wake_fd_);
  // With both at -1, no joinable acceptor and an empty list, a further Stop does nothing harmful;
  // the destructors rely on this, as both HttpServer and Impl call it.
  listen_fd_ = wake_fd_ = -1;
}

void HttpServer::Impl::AcceptLoop() {
  pollfd fds[2] = {{listen_fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
  while (!stop_.raised()) {
    if (poll(fds, 2, -1) < 0 && errno != EINTR) return;
    if ((fds[1].revents & POLLIN) != 0) return;
    // The listening socket is non-blocking because the client may vanish between poll and accept4,
    // and a blocking accept would not notice the wake descriptor.
    int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) continue;
    // Must run before the lock below: ReapFinished takes the same mutex, which is not recursive,
    // so calling it afterwards would deadlock.
    ReapFinished();
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::lock_guard<std::mutex> lock(workers_mutex_);
    workers_.push_back({std::thread([this, fd, done] {
                          Serve(fd);
                          // Set as the thread's last step, so the join in ReapFinished has next to
                          // nothing left to wait for.
                          done->store(true);
                        }),
                        done});
  }
}

// A long-running server (the demo service) must not collect one finished thread per connection.
void HttpServer::Impl::ReapFinished() {
  std::lock_guard<std::mutex> lock(workers_mutex_);
  for (auto it = workers_.begin(); it != workers_.end();) {
    if (it->done->load()) {
      it->thread.join();
      it = workers_.erase(it);
    } else {
      ++it;
    }
  }
}

void HttpServer::Impl::Serve(int fd) {
  Connection connection(fd, wake_fd_, stop_);
  HttpRequest request;
  if (tls) {
    // The TLS library writes to the socket itself, without MSG_NOSIGNAL: a client that went
    // away must not end the process. A signal held back for this thread dies with it.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
  }
  if (tls && !connection.StartTls(tls)) {
    close(fd);
    return;
  }
  while (!stop_.raised() && connection.ReadRequest(request)) {
    {
      // Logged before it is answered, so a test that has its response will find the request in
      // Requests().
      std::lock_guard<std::mutex> lock(log_mutex);
      log.push_back(request);
    }
    if (!Answer(connection, request, !WantsClose(request))) break;
  }
  close(fd);
}

// Answers one request; false when the connection must close afterwards.
bool HttpServer::Impl::Answer(Connection& connection, const HttpRequest& request, bool keep_alive) {
  HttpResponse response = Dispatch(request);
  // A handler woken by the stop, such as a hanging route, returns a response that is not sent.
  if (stop_.raised()) return false;
  bool streamed = static_cast<bool>(response.stream);
  long long length =
      streamed ? response.stream_length : static_cast<long long>(response.body.size());
  // Without a known length the client finds the end of the body by the close, so keep-alive is
  // dropped.
  keep_alive = keep_alive && length >= 0;
  if (!connection.Write(http_internal::FormatResponseHead(response, length, keep_alive))) {
    return false;
  }
  // HEAD gets the same head as GET, with the length of the body it would have had, but no body.
  if (request.method == "HEAD") return keep_alive;
  // Write has to stand first: with the operands swapped, a request that asks to close would get
  // its head but no body.
  if (!streamed) return connection.Write(response.body) && keep_alive;
  // Whether the stream wrote all it announced is not known here, so a streamed answer always
  // ends its connection: a short body then shows as the truncation it is.
  response.stream(connection);
  return false;
}

HttpResponse HttpServer::Impl::Dispatch(const HttpRequest& request) {
  if (auto exact = exact_routes.find(request.path); exact != exact_routes.end()) {
    return exact->second(request);
  }
  const HttpHandler* best = nullptr;
  std::size_t best_length = 0;
  for (const auto& [prefix, handler] : prefix_routes) {
    // The null check lets an empty prefix match, since its length 0 is not greater than the
    // initial 0. For "/a/b/c", a handler at "/a/b/" beats one at "/a/" in either order of
    // registration.
    if (request.path.starts_with(prefix) && (best == nullptr || prefix.size() > best_length)) {
      best = &handler;
      best_length = prefix.size();
    }
  }
  if (best != nullptr) return (*best)(request);
  if (auto builtin = http_internal::BuiltinResponse(request, stop_)) return std::move(*builtin);
  if (auto file = ServeFile(request)) return std::move(*file);
  return HttpResponse::Text(404, "not found\n");
}

std::optional<HttpResponse> HttpServer::Impl::ServeFile(const HttpRequest& request) {
  // Each refusal and each file that cannot be opened yields nothing, which Dispatch turns into a
  // 404. With the prefix "/files/", the path "/files/a/b.txt" leaves "a/b.txt". The file is read
  // anew for each request, so changes on disk show at once.
  if (folder.empty() || !request.path.starts_with(folder_prefix)) return std::nullopt;
  std::string relative = request.path.substr(folder_prefix.size());
  if (!IsSafeRelativePath(relative)) return std::nullopt;
  std::ifstream file(folder + "/" + relative, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream content;
  content << file.rdbuf();
  std::string type = ContentTypeOverride();
  if (type.empty()) type = ContentTypeFor(relative);
  return HttpResponse::Text(200, std::move(content).str(), std::move(type));
}

HttpServer::HttpServer() : impl_(std::make_unique<Impl>()) {}
HttpServer::~HttpServer() {
  Stop();
}

void HttpServer::Route(std::string path, HttpHandler handler) {
  impl_->exact_routes[std::move(path)] = std::move(handler);
}

void HttpServer::RoutePrefix(std::string prefix, HttpHandler handler) {
  // Matching is by plain text, not by path segment: "/a" also takes "/ab".
  impl_->prefix_routes.emplace_back(std::move(prefix), std::move(handler));
}

void HttpServer::ServeFolder(std::string url_prefix, std::string folder) {
  // With the slash added, "/files" does not match "/files2/x", and the remaining path does not
  // start with a slash, which IsSafeRelativePath would refuse. There is one folder; a second call
  // replaces it.
  if (url_prefix.empty() || url_prefix.back() != '/') url_prefix += '/';
  impl_->folder_prefix = std::move(url_prefix);
  impl_->folder = std::move(folder);
}

void HttpServer::SetContentTypeOverride(std::string content_type) {
  impl_->SetContentTypeOverride(std::move(content_type));
}

bool HttpServer::UseTls(const TlsIdentity& identity) {
  SSL_CTX* context = SSL_CTX_new(TLS_server_method());
  if (!context) return false;
  // The memory BIOs read the identity's strings in place, so these must stay alive until the PEM
  // data is parsed.
  BIO* certificate = BIO_new_mem_buf(identity.certificate_pem.data(),
                                     static_cast<int>(identity.certificate_pem.size()));
  BIO* key = BIO_new_mem_buf(identity.key_pem.data(), static_cast<int>(identity.key_pem.size()));
  X509* x509 = certificate ? PEM_read_bio_X509(certificate, nullptr, nullptr, nullptr) : nullptr;
  EVP_PKEY* pkey = key ? PEM_read_bio_PrivateKey(key, nullptr, nullptr, nullptr) : nullptr;
  const bool ok = x509 && pkey && SSL_CTX_use_certificate(context, x509) == 1 &&
                  SSL_CTX_use_PrivateKey(context, pkey) == 1 &&
                  SSL_CTX_check_private_key(context) == 1;
  // The context holds its own references to certificate and key, so the local ones are released on
  // success as well as failure. These free functions accept null, which covers a parse that
  // failed.
  X509_free(x509);
  EVP_PKEY_free(pkey);
  BIO_free(certificate);
  BIO_free(key);
  if (!ok) {
    SSL_CTX_free(context);
    return false;
  }
  // The old context is given up only once the new one has passed its checks, so a failed call
  // leaves the earlier setting in force.
  if (impl_->tls) SSL_CTX_free(impl_->tls);
  impl_->tls = context;
  return true;
}

bool HttpServer::Start(int port) {
  return impl_->Start(port, port_);
}
void HttpServer::Stop() {
  impl_->Stop();
}

std::string HttpServer::Url(std::string_view path_and_query) const {
  // The port is 0 until Start succeeds, so build URLs after it. The path is appended as it stands
  // and needs its leading slash.
  return std::string(impl_->tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) +
         std::string(path_and_query);
}

std::vector<HttpRequest> HttpServer::Requests() const {
  std::lock_guard<std::mutex> lock(impl_->log_mutex);
  // Returns a copy made under the lock, so the caller can go through it while new requests are
  // logged.
  return impl_->log;
}

void HttpServer::ClearRequests() {
  std::lock_guard<std::mutex> lock(impl_->log_mutex);
  impl_->log.clear();
}

}  // namespace testing_support
