/*
 * Passes lock and wait requests on futex words to the kernel and works out the deadlines they
 * need. A deadline is made once from the monotonic clock and stays absolute, so a caller that
 * wakes early can wait again with the same one. The lock falls back to an older operation where
 * the kernel lacks FUTEX_LOCK_PI2, and lock_pi2_missing remembers that for the whole process.
 */
#include <fcntl.h>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <string>

#include "platform/sync/futex.h"

#ifndef FUTEX_LOCK_PI2
#define FUTEX_LOCK_PI2 13
#endif

namespace platform::sync {
namespace {

constexpr long kNanosPerSecond = 1'000'000'000;
// Beyond this a finite time-out is as good as none, and adding it to the clock would overflow.
constexpr Timeout kLongestTimeout = std::chrono::hours(24 * 365 * 30);

// The operations are passed without the private flag, which is what lets threads of different
// processes meet on a word in shared memory.
long Futex(std::uint32_t* word, int op, std::uint32_t value, const timespec* timeout,
           std::uint32_t value3) {
  return ::syscall(SYS_futex, word, op, value, timeout, nullptr, value3);
}

// Must be given the result straight after the call, before errno can change. FUTEX_WAKE answers
// the number woken, so it does not go through here.
int ErrnoOf(long result) {
  return result == 0 ? 0 : errno;
}

timespec Now(clockid_t clock) {
  timespec now{};
  ::clock_gettime(clock, &now);
  return now;
}

// Older kernels only know the lock with a real-time deadline.
timespec RealtimeDeadline(const timespec& monotonic) {
  const timespec mono_now = Now(CLOCK_MONOTONIC);
  const timespec real_now = Now(CLOCK_REALTIME);
  long long nanos = (monotonic.tv_sec - mono_now.tv_sec) * kNanosPerSecond +
                    (monotonic.tv_nsec - mono_now.tv_nsec) + real_now.tv_nsec;
  timespec real{real_now.tv_sec, 0};
  // A deadline already passed becomes the start of the current second, so a lock that is held
  // times out at once.
  if (nanos < 0) nanos = 0;
  real.tv_sec += static_cast<time_t>(nanos / kNanosPerSecond);
  real.tv_nsec = static_cast<long>(nanos % kNanosPerSecond);
  return real;
}

std::atomic<bool> lock_pi2_missing{false};

}  // namespace

std::optional<timespec> DeadlineAfter(Timeout timeout) {
  if (timeout == kWaitForever || timeout >= kLongestTimeout) return std::nullopt;
  const long long millis = timeout.count() < 0 ? 0 : timeout.count();
  timespec deadline = Now(CLOCK_MONOTONIC);
  // With 1500 ms and tv_nsec at 700,000,000, nanos is 1,200,000,000: tv_sec grows by 1 + 1 and
  // tv_nsec becomes 200,000,000.
  const long long nanos = deadline.tv_nsec + (millis % 1000) * 1'000'000;
  deadline.tv_sec += static_cast<time_t>(millis / 1000 + nanos / kNanosPerSecond);
  deadline.tv_nsec = static_cast<long>(nanos % kNanosPerSecond);
  return deadline;
}

bool DeadlinePassed(const std::optional<timespec>& deadline) {
  if (!deadline) return false;
  const timespec now = Now(CLOCK_MONOTONIC);
  return now.tv_sec > deadline->tv_sec ||
         (now.tv_sec == deadline->tv_sec && now.tv_nsec >= deadline->tv_nsec);
}

int FutexWait(std::uint32_t* word, std::uint32_t expected,
              const std::optional<timespec>& deadline) {
  // FUTEX_WAIT_BITSET takes an absolute deadline, where plain FUTEX_WAIT takes a relative one.
  // EAGAIN means the word no longer held the expected value, so the caller has to read it again.
  return ErrnoOf(Futex(word, FUTEX_WAIT_BITSET, expected, deadline ? &*deadline : nullptr,
                       FUTEX_BITSET_MATCH_ANY));
}

void FutexWakeAll(std::uint32_t* word) {
  Futex(word, FUTEX_WAKE, INT_MAX, nullptr, 0);
}

int FutexLockPi(std::uint32_t* word, const std::optional<timespec>& deadline) {
  if (!lock_pi2_missing.load(std::memory_order_relaxed)) {
    const int error = ErrnoOf(Futex(word, FUTEX_LOCK_PI2, 0, deadline ? &*deadline : nullptr, 0));
    if (error != ENOSYS) return error;
    // Threads that race here merely repeat the probe, so relaxed order is enough.
    lock_pi2_missing.store(true, std::memory_order_relaxed);
  }
  if (!deadline) return ErrnoOf(Futex(word, FUTEX_LOCK_PI, 0, nullptr, 0));
  // Converted at the time of the call, so a later step of the real-time clock moves the moment
  // this wait ends.
  const timespec real = RealtimeDeadline(*deadline);
  return ErrnoOf(Futex(word, FUTEX_LOCK_PI, 0, &real, 0));
}

int FutexUnlockPi(std::uint32_t* word) {
  return ErrnoOf(Futex(word, FUTEX_UNLOCK_PI, 0, nullptr, 0));
}

// Not cached per thread: a forked child's thread would go on answering its parent's id.
std::uint32_t CurrentThreadId() {
  return static_cast<std::uint32_t>(::gettid());
}

bool ThreadHasEnded(std::uint32_t thread_id) {
  const std::string path = "/proc/" + std::to_string(thread_id) + "/stat";
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ESRCH;
  char buffer[512];
  const ssize_t length = ::read(fd, buffer, sizeof buffer - 1);
  ::close(fd);
  // ESRCH here means the thread ended between the open and the read.
  if (length <= 0) return length == 0 || errno == ESRCH;
  // The state follows the command name, which may itself hold ") ".
  const std::string stat(buffer, static_cast<std::size_t>(length));
  // In "42 (a) b) S 1" the last parenthesis is the one after b, and the state S stands two places
  // on.
  const auto close_paren = stat.rfind(')');
  if (close_paren == std::string::npos || close_paren + 2 >= stat.size()) return false;
  const char state = stat[close_paren + 2];
  return state == 'Z' || state == 'X';
}

}  // namespace platform::sync
