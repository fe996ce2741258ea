/*
 * Serves HTTP on loopback with one epoll thread for the sockets and a pool of workers for the
 * requests. Input collects in a Connection until Advance finds a whole request and gives a copy to
 * a worker; the reply returns through finished_ and a wake, and TakeFinished starts writing it.
 * Workers know a connection by its serial, so the loop may drop it meanwhile. Drop closes the
 * socket at once, but the entry is erased at the end of the loop's turn. Buffer sizes are counted
 * throughout, and the largest holder is closed when the bound is passed.
 */
#include "HttpListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "HttpRequestFrame.h"
#include "LoopbackListen.h"
#include "SandboxLog.h"

namespace sandbox {
namespace {

using Clock = std::chrono::steady_clock;

// Keys of the epoll entries; connections count on from kFirstSerial.
constexpr uint64_t kListenerKey = 0;
constexpr uint64_t kWakeKey = 1;
// Serials are the keys rather than descriptor numbers, which the system reuses: a late reply for a
// closed connection finds no entry instead of reaching its successor.
constexpr uint64_t kFirstSerial = 2;
constexpr std::size_t kReadChunk = 16 * 1024;
// Further ready descriptors are reported by the next wait.
constexpr int kEventsPerWait = 256;
// How often idle connections are looked for.
constexpr std::chrono::milliseconds kSweepInterval {100};
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

// An answer without a body, for the cases where the connection is closed after it.
std::string StatusOnly(int code, const char* reason) {
  return "HTTP/1.1 " + std::to_string(code) + " " + reason + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

// Drops a string's room, not only its bytes.
void Release(std::string& bytes) { std::string().swap(bytes); }

// Rounds up, so that 0.2 ms left waits 1 ms instead of spinning with 0; a time already past gives
// 0.
int Milliseconds(Clock::duration duration) {
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(
      0, std::chrono::ceil<std::chrono::milliseconds>(duration).count()));
}

}  // namespace

// One client's state, used by the loop's thread alone while it runs. It takes input, then is busy
// while a worker has its request, then has output, and so on in turn; Watch derives the epoll
// events from these states.
struct HttpListener::Connection {
  int fd = -1;
  uint64_t serial = 0;
  std::string address;
  int port = 0;
  // Bytes of requests not yet handed to a worker.
  std::string input;
  std::string output;
  // How much of output is already written; the rest starts there.
  std::size_t sent = 0;
  // A worker has its request; the next waits until the reply is written.
  bool busy = false;
  // The peer sends no more.
  bool peerDone = false;
  // Set with the reply; WriteOutput then drops the connection instead of looking for a next
  // request.
  bool closeAfterWrite = false;
  // "100 Continue" went out for the request that is arriving.
  bool continued = false;
  // The descriptor is closed and the buffers are released; the entry waits in doomed_ to be
  // erased.
  bool closed = false;
  // The events epoll was last given for this socket, so Watch can skip a call that changes
  // nothing.
  uint32_t watched = 0;
  // Without a whole request or a written byte by then, it is closed.
  Clock::time_point deadline {};
  // The last byte read or written.
  Clock::time_point lastActive {};
  // What its buffers took when last counted into the total.
  std::size_t accounted = 0;

  [[nodiscard]] bool HasOutput() const { return sent < output.size(); }
};

HttpListener::HttpListener(std::string name) : name_(std::move(name)), routes_(std::make_unique<HttpRoutes>()) {}

HttpListener::~HttpListener() { Stop(); }

// Everything the loop and the workers use is set up before the thread starts. A failure on the way
// goes through Stop, which closes whatever was opened so far.
platform::Status HttpListener::Start(uint16_t port) {
  // Whole seconds, at least one: a limit of 500 ms would otherwise be cut to 0, and 2500 ms
  // becomes 2.
  routes_->set_keep_alive_timeout(std::max<std::chrono::seconds::rep>(
      1, std::chrono::duration_cast<std::chrono::seconds>(idleLimit_).count()));
  epollFd_ = ::epoll_create1(EPOLL_CLOEXEC);
  wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (epollFd_ < 0 || wakeFd_ < 0) {
    // Read before Stop, whose calls may overwrite errno.
    const std::string why = std::strerror(errno);
    Stop();
    return platform::Status::Fail(name_ + ": no socket: " + why);
  }
  auto loopback = ListenOnLoopback(name_, port);
  if (!loopback) {
    Stop();
    return platform::Status::Fail(loopback.Error());
  }
  listenFd_ = loopback.Value().fd;
  port_ = loopback.Value().port;
  // Lowers the configured limit itself, so a later Start begins from the lowered value.
  connectionLimit_ = std::min(connectionLimit_, DescriptorLimit() / kDescriptorShare);
  bodyLimit_ = std::min(kMaxBody, routes_->PayloadLimit());
  epoll_event listening {EPOLLIN, {.u64 = kListenerKey}};
  epoll_event wake {EPOLLIN, {.u64 = kWakeKey}};
  if (::epoll_ctl(epollFd_, EPOLL_CTL_ADD, listenFd_, &listening) != 0 ||
      ::epoll_ctl(epollFd_, EPOLL_CTL_ADD, wakeFd_, &wake) != 0) {
    const std::string why = std::strerror(errno);
    Stop();
    return platform::Status::Fail(name_ + ": cannot poll: " + why);
  }
  nextSerial_ = kFirstSerial;
  buffered_ = inHand_ = 0;
  readChunk_.resize(kReadChunk);
  accepting_ = true;
  stopping_ = false;
  workers_ = std::make_unique<httplib::ThreadPool>(kWorkers);
  thread_ = std::thread([this] { Run(); });
  SandboxLog::Write(name_, "listening on 127.0.0.1:" + std::to_string(port_) + " (at most " +
                               std::to_string(connectionLimit_) + " connections)");
  return platform::Status::Ok();
}

// The loop ends first, so no new work is queued; then the workers, which still add to finished_
// and write to wakeFd_. Only after both are the lists cleared without a lock and the descriptors
// closed.
void HttpListener::Stop() {
  if (thread_.joinable()) {
    stopping_ = true;
    Wake();
    thread_.join();
  }
  // Requests in hand are answered into the void; their connections go next.
  if (workers_) {
    // Runs the queued requests to their end and joins the workers.
    workers_->shutdown();
    workers_.reset();
  }
  for (auto& [serial, connection] : connections_) {
    if (connection->fd >= 0) ::close(connection->fd);
  }
  connections_.clear();
  doomed_.clear();
  buffered_ = inHand_ = 0;
  openConnections_ = 0;
  finished_.clear();
  for (int* fd : {&listenFd_, &epollFd_, &wakeFd_}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

// Called by workers and by Stop. Wakes not yet read add up in the eventfd, so one read clears them
// all, and TakeFinished takes whatever has been queued by then.
void HttpListener::Wake() {
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
}

void HttpListener::Run() {
  std::array<epoll_event, kEventsPerWait> events {};
  // An idle limit below the usual interval shortens the sweep, so that such a limit is noticed in
  // time.
  const std::chrono::milliseconds sweep = std::min<std::chrono::milliseconds>(kSweepInterval, idleLimit_);
  while (!stopping_) {
    Clock::time_point now = Clock::now();
    // Without connections there is nothing to sweep, and the loop sleeps until a client or a wake
    // comes.
    int timeout = connections_.empty() ? -1 : Milliseconds(nextSweep_ - now);
    if (!accepting_) {
      const int pause = Milliseconds(acceptAgainAt_ - now);
      timeout = timeout < 0 ? pause : std::min(timeout, pause);
    }
    const int count = ::epoll_wait(epollFd_, events.data(), static_cast<int>(events.size()), timeout);
    if (count < 0) {
      if (errno == EINTR) continue;
      SandboxLog::Write(name_, std::string("epoll failed: ") + std::strerror(errno));
      return;
    }
    if (stopping_) return;
    // The wait may have been long, and deadlines set from the earlier time would be too early.
    now = Clock::now();
    for (int i = 0; i < count; ++i) {
      const uint64_t key = events[static_cast<std::size_t>(i)].data.u64;
      if (key == kWakeKey) {
        uint64_t wakes = 0;
        [[maybe_unused]] const ssize_t read = ::read(wakeFd_, &wakes, sizeof wakes);
        TakeFinished(now);
      } else if (key == kListenerKey) {
        Accept(now);
      } else if (const auto found = connections_.find(key); found != connections_.end()) {
        OnEvents(*found->second, events[static_cast<std::size_t>(i)].events, now);
      }
    }
    if (!accepting_ && now >= acceptAgainAt_) ResumeAccepting();
    if (now >= nextSweep_) {
      CloseIdle(now);
      nextSweep_ = now + sweep;
    }
    // Erased only here, because Drop is called while connections_ is being iterated and while
    // callers still hold a reference to the connection.
    for (uint64_t serial : doomed_) connections_.erase(serial);
    doomed_.clear();
    openConnections_ = static_cast<int>(connections_.size());
  }
}

void HttpListener::Accept(Clock::time_point now) {
  for (;;) {
    sockaddr_in peer {};
    socklen_t length = sizeof peer;
    const int fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) return;
      // Out of descriptors or memory: the waiting connection keeps the
      // listener readable, so polling it again at once would spin.
      ++acceptFailures_;
      SandboxLog::Write(name_, std::string("cannot accept, pausing: ") + std::strerror(errno));
      accepting_ = false;
      acceptAgainAt_ = now + kAcceptPause;
      // The listener stays registered with no events asked for, so the waiting connection does not
      // wake the loop until ResumeAccepting.
      epoll_event paused {0, {.u64 = kListenerKey}};
      ::epoll_ctl(epollFd_, EPOLL_CTL_MOD, listenFd_, &paused);
      return;
    }
    // Dropped connections stay in the map until the end of the turn, so they are taken off: 10
    // entries with 2 doomed count as 8.
    const bool full = connections_.size() - doomed_.size() >= connectionLimit_;
    if (full && !EvictIdlest()) {
      Refuse(fd);
      continue;
    }
    if (!full) refusing_ = evicting_ = false;
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    auto connection = std::make_unique<Connection>();
    connection->fd = fd;
    connection->serial = nextSerial_++;
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
    connection->address = text;
    connection->port = ntohs(peer.sin_port);
    connection->deadline = now + idleLimit_;
    connection->lastActive = now;
    // Has to equal what is registered below, since Watch compares against it.
    connection->watched = EPOLLIN | EPOLLRDHUP;
    epoll_event watched {connection->watched, {.u64 = connection->serial}};
    if (::epoll_ctl(epollFd_, EPOLL_CTL_ADD, fd, &watched) != 0) {
      ::close(fd);
      continue;
    }
    connections_.emplace(connection->serial, std::move(connection));
  }
}

// Skips connections with a request at a worker or a reply still to write, so no work under way is
// lost. One that has sent part of a request can be chosen. False when none qualifies, and the new
// connection is refused.
bool HttpListener::EvictIdlest() {
  Connection* idlest = nullptr;
  for (auto& [serial, connection] : connections_) {
    if (connection->closed || connection->busy || connection->HasOutput()) continue;
    if (!idlest || connection->lastActive < idlest->lastActive) idlest = connection.get();
  }
  if (!idlest) return false;
  if (!evicting_) {
    SandboxLog::Write(name_, "at " + std::to_string(connectionLimit_) +
                                 " connections: closing the one idle the longest for each new one");
    evicting_ = true;
  }
  ++evicted_;
  Drop(*idlest);
  return true;
}

void HttpListener::Refuse(int fd) {
  if (!refusing_) {
    SandboxLog::Write(name_, "refusing connections beyond " + std::to_string(connectionLimit_));
    refusing_ = true;
  }
  ++refused_;
  // What the client sent already is read first: closing over unread bytes
  // would reset the connection before the client could read the answer.
  std::array<char, 4096> discard {};
  while (::recv(fd, discard.data(), discard.size(), MSG_DONTWAIT) > 0) {
  }
  const std::string busy = StatusOnly(503, "Service Unavailable");
  // Sent without waiting, so a client that does not read cannot hold up the loop.
  [[maybe_unused]] const ssize_t sent = ::send(fd, busy.data(), busy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  ::shutdown(fd, SHUT_WR);
  ::close(fd);
}

void HttpListener::OnEvents(Connection& connection, uint32_t events, Clock::time_point now) {
  if (connection.closed) return;
  // Both directions are gone: no reply can reach the peer, and a hang-up
  // would be reported again at every wait while a worker has the request.
  if (events & (EPOLLERR | EPOLLHUP)) return Drop(connection);
  // True does not mean the connection is still open: reading can pass the buffer bound and drop
  // this very connection, hence the check that follows.
  if ((events & (EPOLLIN | EPOLLRDHUP)) && !ReadInput(connection, now)) return Drop(connection);
  if (connection.closed) return;
  // WriteOutput goes on to Advance itself once the reply is out.
  if (events & EPOLLOUT) return WriteOutput(connection, now);
  Advance(connection, now);
}

// Reads until the socket is empty or the buffer holds the largest request allowed; the rest waits
// in the socket until a request is taken out. False means a socket error, while an end of input
// only sets peerDone, so a request that arrived whole is still served.
bool HttpListener::ReadInput(Connection& connection, Clock::time_point now) {
  const std::size_t cap = kMaxHead + bodyLimit_;
  while (!connection.peerDone && connection.input.size() < cap) {
    const std::size_t room = std::min(readChunk_.size(), cap - connection.input.size());
    const ssize_t count = ::recv(connection.fd, readChunk_.data(), room, MSG_DONTWAIT);
    if (count > 0) {
      connection.input.append(readChunk_.data(), static_cast<std::size_t>(count));
      // The deadline is not moved here, so a client that sends a request byte by byte must still
      // finish it in time.
      connection.lastActive = now;
      Account(connection);
      KeepWithinBound();
      if (connection.closed) return true;
      continue;
    }
    if (count == 0) {
      connection.peerDone = true;
      break;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) break;
    return false;
  }
  return true;
}

// Has to follow each change of the buffers. It counts capacity, the memory really held, and
// applies the difference: a connection that held 16 KiB and now holds 40 adds 24 to the total.
void HttpListener::Account(Connection& connection) {
  const std::size_t held = connection.closed ? 0 : connection.input.capacity() + connection.output.capacity();
  buffered_ = buffered_ - connection.accounted + held;
  connection.accounted = held;
  peakBuffered_ = std::max(peakBuffered_.load(), buffered_ + inHand_);
}

// May drop the connection the caller is working on, so callers check closed afterwards. Each drop
// lowers the total, so the loop ends, at the latest when only the workers' share is left.
void HttpListener::KeepWithinBound() {
  while (buffered_ + inHand_ > bufferLimit_) {
    Connection* largest = nullptr;
    for (auto& [serial, connection] : connections_) {
      if (!connection->closed && (!largest || connection->accounted > largest->accounted)) largest = connection.get();
    }
    // What the workers hold goes when they finish.
    if (!largest || largest->accounted == 0) return;
    SandboxLog::Write(name_, largest->address + ":" + std::to_string(largest->port) + " closed: it held " +
                                 std::to_string(largest->accounted) + " bytes, and all connections together " +
                                 std::to_string(buffered_ + inHand_) + ", past the bound of " +
                                 std::to_string(bufferLimit_));
    ++overflowed_;
    Drop(*largest);
  }
}

// Starts the next request if there is one. With a request at a worker or a reply unwritten it does
// nothing, which keeps replies in the order of their requests.
void HttpListener::Advance(Connection& connection, Clock::time_point now) {
  if (connection.closed || connection.busy || connection.HasOutput()) return;
  const HttpRequestFrame frame = HttpRequestFrame::Find(connection.input, kMaxHead, bodyLimit_);
  switch (frame.status) {
    case HttpRequestFrame::Status::Complete: {
      std::string request = connection.input.substr(0, frame.length);
      connection.input.erase(0, frame.length);
      // erase keeps the string's capacity, which would go on counting towards the bound.
      if (connection.input.empty()) Release(connection.input);
      if (frame.expectsContinue) request = HttpRequestFrame::WithoutExpect(request, frame.headLength);
      connection.busy = true;
      // The bytes move from the connection's share to the workers'; TakeFinished subtracts them
      // again through held.
      inHand_ += request.capacity();
      Account(connection);
      // With busy set this asks for no events, so further input stays in the socket while the
      // worker runs.
      Watch(connection);
      // Captures copies and the serial, not the connection, which may be dropped and erased before
      // the worker is done.
      workers_->enqueue([this, serial = connection.serial, request = std::move(request),
                         address = connection.address, port = connection.port] {
        Finished done {serial, request.capacity(), routes_->Serve(request, address, port, port_)};
        {
          std::lock_guard lock(finishedMutex_);
          finished_.push_back(std::move(done));
        }
        // After the push, so the loop finds the reply when it wakes.
        Wake();
      });
      return;
    }
    case HttpRequestFrame::Status::Incomplete:
      // No whole request can come any more.
      if (connection.peerDone) return Drop(connection);
      // The flag keeps the interim answer to one per request; otherwise each further piece of the
      // body would bring another.
      if (frame.expectsContinue && !connection.continued) {
        connection.continued = true;
        // The first bytes on an idle socket: they fit at once or the
        // connection is not worth keeping.
        if (::send(connection.fd, kContinue.data(), kContinue.size(), MSG_NOSIGNAL | MSG_DONTWAIT) !=
            static_cast<ssize_t>(kContinue.size())) {
          return Drop(connection);
        }
      }
      return Watch(connection);
    case HttpRequestFrame::Status::Bad:
      return Reject(connection, 400, "Bad Request", now);
    case HttpRequestFrame::Status::HeadTooLarge:
      return Reject(connection, 431, "Request Header Fields Too Large", now);
    case HttpRequestFrame::Status::BodyTooLarge:
      return Reject(connection, 413, "Payload Too Large", now);
    case HttpRequestFrame::Status::NotImplemented:
      return Reject(connection, 501, "Not Implemented", now);
  }
}

// Closes after the answer, so whatever input is left is not parsed again.
void HttpListener::Reject(Connection& connection, int code, const char* reason, Clock::time_point now) {
  SandboxLog::Write(name_, connection.address + ":" + std::to_string(connection.port) + " refused: " +
                               std::to_string(code) + " " + reason);
  Answer(connection, StatusOnly(code, reason), true, now);
}

// Replaces output, so an earlier reply must be fully written; Advance and the busy flag see to
// that. A peer that has stopped sending is closed after this reply.
void HttpListener::Answer(Connection& connection, std::string bytes, bool close, Clock::time_point now) {
  connection.output = std::move(bytes);
  connection.sent = 0;
  connection.closeAfterWrite = close || connection.peerDone;
  Account(connection);
  KeepWithinBound();
  if (connection.closed) return;
  WriteOutput(connection, now);
}

void HttpListener::WriteOutput(Connection& connection, Clock::time_point now) {
  while (connection.HasOutput()) {
    const ssize_t count = ::send(connection.fd, connection.output.data() + connection.sent,
                                 connection.output.size() - connection.sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (count > 0) {
      // A send may take part of the reply: if 600 of 1000 bytes go, the next one starts at byte
      // 600 with 400 left.
      connection.sent += static_cast<std::size_t>(count);
      connection.deadline = now + idleLimit_;
      connection.lastActive = now;
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    // The socket is full; Watch asks for EPOLLOUT, and OnEvents returns here when there is room.
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Watch(connection);
    return Drop(connection);
  }
  Release(connection.output);
  connection.sent = 0;
  Account(connection);
  if (connection.closeAfterWrite) return Drop(connection);
  // The next request on this connection may ask for its own "100 Continue".
  connection.continued = false;
  connection.deadline = now + idleLimit_;
  // A request sent behind the last one may be waiting already.
  Advance(connection, now);
}

void HttpListener::TakeFinished(Clock::time_point now) {
  std::vector<Finished> finished;
  {
    std::lock_guard lock(finishedMutex_);
    finished.swap(finished_);
  }
  for (Finished& done : finished) {
    // Done before the lookup: the worker no longer holds these bytes, even if the connection has
    // gone and its reply is thrown away.
    inHand_ -= done.held;
    const auto found = connections_.find(done.serial);
    if (found == connections_.end() || found->second->closed) continue;
    Connection& connection = *found->second;
    connection.busy = false;
    Answer(connection, std::move(done.reply.bytes), done.reply.close, now);
  }
}

// Connections at a worker are exempt, since the wait is then not the client's doing. A client that
// does not read its reply is closed too, as the deadline moves only when bytes are written.
void HttpListener::CloseIdle(Clock::time_point now) {
  int closed = 0;
  for (auto& [serial, connection] : connections_) {
    if (connection->closed || connection->busy || now < connection->deadline) continue;
    Drop(*connection);
    ++closed;
  }
  if (closed > 0) {
    SandboxLog::Write(name_, std::to_string(closed) + " connection(s) idle for " +
                                 std::to_string(idleLimit_.count()) + " ms closed");
  }
}

// Asks for room to write while there is output, for input when a new request may come, and
// otherwise for nothing: epoll would keep reporting waiting input or an ended stream that the loop
// does not take yet. Errors and hang-ups are reported even then.
void HttpListener::Watch(Connection& connection) {
  if (connection.closed) return;
  uint32_t wanted = 0;
  if (connection.HasOutput()) {
    wanted = EPOLLOUT;
  } else if (!connection.busy && !connection.peerDone) {
    wanted = EPOLLIN | EPOLLRDHUP;
  }
  if (wanted == connection.watched) return;
  epoll_event watched {wanted, {.u64 = connection.serial}};
  ::epoll_ctl(epollFd_, EPOLL_CTL_MOD, connection.fd, &watched);
  connection.watched = wanted;
}

// Returns at once on a second call, so a serial enters doomed_ once, which the count in Accept
// relies on. Account runs after closed is set and therefore takes the connection's whole share off
// the total.
void HttpListener::Drop(Connection& connection) {
  if (connection.closed) return;
  ::epoll_ctl(epollFd_, EPOLL_CTL_DEL, connection.fd, nullptr);
  ::close(connection.fd);
  connection.fd = -1;
  connection.closed = true;
  Release(connection.input);
  Release(connection.output);
  Account(connection);
  doomed_.push_back(connection.serial);
}

// The listener is level-triggered, so connections that queued up during the pause are reported at
// the next wait.
void HttpListener::ResumeAccepting() {
  epoll_event listening {EPOLLIN, {.u64 = kListenerKey}};
  ::epoll_ctl(epollFd_, EPOLL_CTL_MOD, listenFd_, &listening);
  accepting_ = true;
}

}  // namespace sandbox
