#include "platform/WebClient.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "platform/FormEncoding.h"
#include "platform/TempFolder.h"

namespace platform {
namespace {

// What the handlers of the loopback server saw and what they are allowed to send;
// shared with the server's threads.
struct ServerState {
  // Guards every other field here, since handlers run on server threads while the test body reads
  // and writes.
  std::mutex mutex;
  std::condition_variable changed;
  // Each waiting handler also checks this flag, so setting it releases them all at teardown.
  bool stopping = false;
  bool stallEntered = false;
  // Both chunk counts are running totals: a chunk goes out while chunksAllowed is greater than
  // chunksSent.
  int chunksAllowed = 0;
  int chunksSent = 0;
  std::string postBody;
  std::string postContentType;
  // A multimap keeps repeated names, so its size shows every field the server parsed.
  std::multimap<std::string, std::string> postParams;
};

class WebClientTest : public ::testing::Test {
 protected:
  static constexpr std::size_t kDataBytes = 300 * 1024;

  void SetUp() override {
    // The handlers capture this copy of the shared pointer, so the state lives as long as any
    // handler does.
    auto state = state_;
    server_.Get("/data", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string(kDataBytes, 'd'), "application/octet-stream");
    });
    server_.Get("/error", [](const httplib::Request&, httplib::Response& response) {
      response.status = 500;
      response.set_content("server trouble", "text/plain");
    });
    server_.Post("/account/login", [state](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(state->mutex);
      state->postBody = request.body;
      state->postContentType = request.get_header_value("Content-Type");
      state->postParams = request.params;
      response.set_content(R"({"ret":0})", "application/json");
    });
    // Holds the reply back until the test ends.
    server_.Get("/stall", [state](const httplib::Request&, httplib::Response& response) {
      std::unique_lock lock(state->mutex);
      state->stallEntered = true;
      state->changed.notify_all();
      state->changed.wait(lock, [&] { return state->stopping; });
      response.set_content("late", "text/plain");
    });
    // Sends half of its announced body, then nothing more.
    server_.Get("/partial", [state](const httplib::Request&, httplib::Response& response) {
      response.set_content_provider(1000, "application/octet-stream",
                                    [state](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      // The first call has offset 0 and sends 500 of the 1000
                                      // bytes; the next arrives with offset 500 and blocks below.
                                      // Returning false then breaks the reply off.
                                      if (offset == 0) return sink.write(std::string(500, 'p').data(), 500);
                                      std::unique_lock lock(state->mutex);
                                      state->changed.wait(lock, [&] { return state->stopping; });
                                      return false;
                                    });
    });
    // Sends one 10-byte chunk each time the test allows one; ends after three.
    server_.Get("/trickle", [state](const httplib::Request&, httplib::Response& response) {
      response.set_chunked_content_provider("text/plain", [state](std::size_t, httplib::DataSink& sink) {
        std::unique_lock lock(state->mutex);
        state->changed.wait(lock, [&] { return state->stopping || state->chunksAllowed > state->chunksSent; });
        if (state->stopping) return false;
        // The fourth permit sends no data: with chunksSent at 3 it ends the body, so a test needs
        // Allow(4) to complete the request after 30 bytes.
        if (state->chunksSent++ == 3) {
          sink.done();
          return true;
        }
        return sink.write("0123456789", 10);
      });
    });
    // Binding happens before the thread starts, so port_ is known before any test builds a URL.
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    ASSERT_TRUE(WaitUntil([this] { return server_.is_running(); }));
  }

  void TearDown() override {
    // The client's cached connections go first, or the server would wait for them.
    client_.reset();
    {
      // The flag changes under the mutex; otherwise a handler could test it, miss the notification
      // and then sleep for good.
      std::lock_guard lock(state_->mutex);
      state_->stopping = true;
    }
    state_->changed.notify_all();
    if (thread_.joinable()) {
      // SetUp() may have given up while the thread was still starting. A stop() that comes before
      // the server listens could be lost, and join() would then hang.
      WaitUntil([this] { return server_.is_running(); });
      server_.stop();
      thread_.join();
    }
  }

  // Waits for the loopback network in steps of 1 ms, giving up after 5 s. The fake
  // clock does not move meanwhile.
  static bool WaitUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 5000; ++i) {
      if (done()) return true;
      ::poll(nullptr, 0, 1);
    }
    // One last check, for a condition that became true during the final sleep.
    return done();
  }

  bool PollUntil(const std::function<bool()>& done) {
    // Polls before each check, so the condition sees the request as the latest Poll() left it.
    return WaitUntil([&] {
      client_->Poll();
      return done();
    });
  }

  // Sets the total number of chunks permitted so far, not an increment: Allow(2) after Allow(1)
  // releases one more.
  void Allow(int chunks) {
    std::lock_guard lock(state_->mutex);
    state_->chunksAllowed = chunks;
    state_->changed.notify_all();
  }

  std::string Url(std::string_view path) const { return "http://127.0.0.1:" + std::to_string(port_) + std::string(path); }

  // Seconds on the client's clock. It is declared before client_, whose clock function reads it,
  // and so also outlives the client.
  double now_ = 0.0;
  // Held by pointer so that TearDown() can destroy the client before it stops the server.
  std::unique_ptr<WebClient> client_ = std::make_unique<WebClient>([this] { return now_; });
  std::shared_ptr<ServerState> state_ = std::make_shared<ServerState>();
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

TEST_F(WebClientTest, GetReportsProgressAndTheWholeBody) {
  auto request = client_->Get(Url("/data"));
  // Until the first Poll() the request must show no result and no progress.
  EXPECT_EQ(request->State(), WebRequestState::Pending);
  EXPECT_EQ(request->Progress(), 0.0f);
  float lastProgress = 0.0f;
  bool progressWentDown = false;
  ASSERT_TRUE(PollUntil([&] {
    // The flag latches: one drop between two polls fails the test even if progress recovers later.
    progressWentDown |= request->Progress() < lastProgress;
    lastProgress = request->Progress();
    return request->IsDone();
  }));
  EXPECT_EQ(request->State(), WebRequestState::Succeeded) << request->Error();
  EXPECT_TRUE(request->Error().empty());
  EXPECT_FALSE(progressWentDown);
  EXPECT_EQ(request->Progress(), 1.0f);
  EXPECT_EQ(request->BytesReceived(), kDataBytes);
  EXPECT_EQ(request->StatusCode(), 200);
  EXPECT_EQ(request->BodyText(), std::string(kDataBytes, 'd'));
  EXPECT_EQ(client_->ActiveCount(), 0u);
}

TEST_F(WebClientTest, PostedFormFieldsArriveIntact) {
  // Holds the form's own separators, a plus, a percent sign, a space and non-ASCII text. Sent raw,
  // "p&ss=w+rd%" would reach the server as pwd "p" plus a stray field "ss", and the count of 3
  // below would fail.
  const std::string password = "p&ss=w+rd% 密码";
  const std::string extra = R"({"openid":"a&b","token":"x=y"})";
  std::string body = FormEncode({{"userName", "player one"}, {"pwd", password}, {"extraMessage", extra}});
  auto request = client_->Post(Url("/account/login"), body, kFormContentType);
  ASSERT_TRUE(PollUntil([&] { return request->IsDone(); }));
  ASSERT_EQ(request->State(), WebRequestState::Succeeded) << request->Error();
  EXPECT_EQ(request->BodyText(), R"({"ret":0})");

  // The handler filled these fields on a server thread. The lock ends with the test body, before
  // TearDown() takes the same mutex.
  std::lock_guard lock(state_->mutex);
  EXPECT_EQ(state_->postContentType, kFormContentType);
  EXPECT_EQ(state_->postBody, body);
  ASSERT_EQ(state_->postParams.size(), 3u);  // no field smuggled in by "&" or "="
  EXPECT_EQ(state_->postParams.find("userName")->second, "player one");
  EXPECT_EQ(state_->postParams.find("pwd")->second, password);
  EXPECT_EQ(state_->postParams.find("extraMessage")->second, extra);
}

TEST_F(WebClientTest, AStatusOutside2xxIsAnError) {
  auto request = client_->Get(Url("/error"));
  ASSERT_TRUE(PollUntil([&] { return request->IsDone(); }));
  EXPECT_EQ(request->State(), WebRequestState::Failed);
  EXPECT_EQ(request->StatusCode(), 500);
  EXPECT_NE(request->Error().find("500"), std::string::npos);
}

TEST_F(WebClientTest, AStalledReplyTimesOutAfterFifteenSecondsOfTheInjectedClock) {
  auto request = client_->Get(Url("/stall"));
  // The clock may move only once the handler holds the request, so that the time measured is spent
  // waiting for the reply. The predicate's lock is released before each sleep, which lets the
  // handler get in.
  ASSERT_TRUE(PollUntil([&] {
    std::lock_guard lock(state_->mutex);
    return state_->stallEntered;
  }));
  // No options were passed, so the default limit of 15 s applies: 14.9 is still inside it and 15.1
  // is past it. The change shows only after a Poll().
  now_ = 14.9;
  client_->Poll();
  EXPECT_EQ(request->State(), WebRequestState::Pending);
  now_ = 15.1;
  client_->Poll();
  EXPECT_EQ(request->State(), WebRequestState::TimedOut);
  EXPECT_NE(request->Error().find("15"), std::string::npos) << request->Error();
  EXPECT_EQ(client_->ActiveCount(), 0u);
}

TEST_F(WebClientTest, AReplyThatStopsPartWayTimesOutWhateverItsProgress) {
  WebRequestOptions options;
  options.stallTimeoutSeconds = 5.0;
  auto request = client_->Get(Url("/partial"), options);
  // The clock stays at 0 while the 500 bytes arrive, so 5.5 is 5.5 s of silence against a limit of
  // 5.
  ASSERT_TRUE(PollUntil([&] { return request->BytesReceived() == 500; }));
  EXPECT_FLOAT_EQ(request->Progress(), 0.5f);
  now_ = 5.5;
  client_->Poll();
  EXPECT_EQ(request->State(), WebRequestState::TimedOut);
}

TEST_F(WebClientTest, AReplyThatKeepsMovingNeverStalls) {
  auto request = client_->Get(Url("/trickle"));
  for (int chunk = 1; chunk <= 3; ++chunk) {
    Allow(chunk);
    // The bytes must arrive before the clock moves. They come at 0, 10 and 20 s, so each silence
    // lasts 10 s, while a limit counted from the start would have expired at 15 s.
    ASSERT_TRUE(PollUntil([&] { return request->BytesReceived() == 10u * chunk; }));
    now_ += 10.0;  // 30 s in all, but never 15 s without a byte
    client_->Poll();
    ASSERT_EQ(request->State(), WebRequestState::Pending) << request->Error();
  }
  Allow(4);
  ASSERT_TRUE(PollUntil([&] { return request->IsDone(); }));
  EXPECT_EQ(request->State(), WebRequestState::Succeeded) << request->Error();
  EXPECT_EQ(request->BodyText(), "012345678901234567890123456789");
}

TEST_F(WebClientTest, TheWholeRequestLimitEndsEvenAMovingRequest) {
  WebRequestOptions options;
  // Zero turns the stall limit off rather than making it expire at once: the request must still be
  // pending after 11 s of silence.
  options.stallTimeoutSeconds = 0.0;
  options.totalTimeoutSeconds = 12.0;
  auto request = client_->Get(Url("/trickle"), options);
  Allow(1);
  ASSERT_TRUE(PollUntil([&] { return request->BytesReceived() == 10u; }));
  now_ = 11.0;
  client_->Poll();
  EXPECT_EQ(request->State(), WebRequestState::Pending);
  Allow(2);
  ASSERT_TRUE(PollUntil([&] { return request->BytesReceived() == 20u; }));
  // The second chunk came at 11 s, only 1.5 s ago, yet 12.5 is past the limit of 12 counted from
  // the start.
  now_ = 12.5;
  client_->Poll();
  EXPECT_EQ(request->State(), WebRequestState::TimedOut);
}

TEST_F(WebClientTest, AnAbandonedRequestIsDroppedAndStaysAbandoned) {
  auto request = client_->Get(Url("/stall"));
  client_->Poll();
  request->Abandon();
  // The state changes at once; the next Poll() takes the request off the active list.
  EXPECT_EQ(request->State(), WebRequestState::Abandoned);
  client_->Poll();
  EXPECT_EQ(client_->ActiveCount(), 0u);
  // Far past the default stall limit: a later Poll() must not turn Abandoned into TimedOut.
  now_ = 100.0;
  client_->Poll();
  EXPECT_EQ(request->State(), WebRequestState::Abandoned);
}

TEST_F(WebClientTest, AServerThatRefusesTheConnectionIsAnError) {
  // The socket is bound but never listens, so connections to its port are refused. Keeping it open
  // stops another process from taking the port meanwhile.
  int bound = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(bound, reinterpret_cast<sockaddr*>(&address), sizeof address);
  // The address asked for port 0, so the kernel chose one; getsockname() reads it back.
  socklen_t length = sizeof address;
  ::getsockname(bound, reinterpret_cast<sockaddr*>(&address), &length);

  auto request = client_->Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/");
  // EXPECT rather than ASSERT, because a failed ASSERT would return before the socket is closed.
  EXPECT_TRUE(PollUntil([&] { return request->IsDone(); }));
  EXPECT_EQ(request->State(), WebRequestState::Failed);
  EXPECT_FALSE(request->Error().empty());
  ::close(bound);
}

TEST(WebClientFileTest, ReadsLocalFilesInBothUrlFormsWithProgress) {
  test::TempFolder folder;
  // 2.5 MiB. The first Poll() must bring progress to 0.4, which is 1 MiB, so the whole file takes
  // three polls.
  const std::string content((5 << 20) / 2, 'f');
  std::ofstream(folder / "item.cb", std::ios::binary) << content;
  WebClient client([] { return 0.0; });

  // The path itself starts with a slash, so the prefixes give three, four and three slashes. The
  // last one checks that the scheme is matched without regard to case.
  for (std::string prefix : {"file://", "file:///", "FILE://"}) {
    auto request = client.Get(prefix + (folder / "item.cb").string());
    client.Poll();
    EXPECT_EQ(request->State(), WebRequestState::Pending) << prefix;
    EXPECT_FLOAT_EQ(request->Progress(), 0.4f) << prefix;
    for (int frame = 0; frame < 5 && !request->IsDone(); ++frame) client.Poll();
    ASSERT_EQ(request->State(), WebRequestState::Succeeded) << prefix << " " << request->Error();
    EXPECT_EQ(request->BodyText(), content);
    EXPECT_EQ(request->Progress(), 1.0f);
  }
  auto empty = folder / "empty";
  // A file with no bytes must succeed within one Poll() instead of staying pending.
  std::ofstream(empty).flush();
  auto emptyRequest = client.Get("file://" + empty.string());
  client.Poll();
  EXPECT_EQ(emptyRequest->State(), WebRequestState::Succeeded);
  EXPECT_EQ(emptyRequest->BytesReceived(), 0u);
}

TEST(WebClientFileTest, BadUrlsFailAtOnceWithAReason) {
  test::TempFolder folder;
  WebClient client([] { return 0.0; });
  for (std::string url : {std::string(), "file://" + (folder / "missing").string(), std::string("file://relative/x"),
                          std::string("jar:file:///base.apk!/assets/raw/item.cb"), std::string("ftp://host/x"),
                          std::string("127.0.0.1/noscheme")}) {
    // No Poll() follows: the request returned by Get() must already be Failed and carry its
    // reason.
    auto request = client.Get(url);
    EXPECT_EQ(request->State(), WebRequestState::Failed) << url;
    EXPECT_FALSE(request->Error().empty()) << url;
  }
  // Only Get() reads local files; a form cannot be posted to one.
  EXPECT_EQ(client.Post("file:///etc/hostname", "a=b", kFormContentType)->State(), WebRequestState::Failed);
}

// libcurl is mapped only once an HTTP request (or the boot) asks for it:
// nothing links it, and reading local files never opens it. Checked in a
// process of its own, since the other tests here make requests.
TEST(WebClientFileTest, NothingButAnHttpRequestOpensLibcurl) {
  // The "threadsafe" style starts the test binary afresh for the child, so libraries loaded by
  // earlier tests are not mapped there.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The exit code is a set of bits: 1 for libcurl mapped at the start, 2 for a failed file read, 4
  // for libcurl mapped or asked for by local work, 8 for it still missing after the HTTP Get(). An
  // exit code of 6 would mean 2 and 4 together. RTLD_NOLOAD makes the probe ask without loading
  // the library itself.
  EXPECT_EXIT(
      {
        const auto mapped = [] { return ::dlopen("libcurl.so.4", RTLD_LAZY | RTLD_NOLOAD) != nullptr; };
        test::TempFolder folder;
        std::ofstream(folder / "item.cb", std::ios::binary) << "rows";
        int failures = mapped() ? 1 : 0;
        {
          WebClient client([] { return 0.0; });
          auto file = client.Get("file://" + (folder / "item.cb").string());
          auto bad = client.Get("ftp://host/x");
          while (!file->IsDone()) client.Poll();
          if (file->State() != WebRequestState::Succeeded) failures |= 2;
          if (mapped() || WebClient::LibraryAsked()) failures |= 4;
          // Nothing listens there: the request fails, but only once libcurl tried.
          auto http = client.Get("http://127.0.0.1:9/");
          if (!mapped() || !WebClient::LibraryAsked()) failures |= 8;
        }
        std::exit(failures);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(FormEncodingTest, EncodesEverythingButUnreservedCharacters) {
  EXPECT_EQ(PercentEncode("abcXYZ019-._~"), "abcXYZ019-._~");
  // A space becomes %20, not a plus, and a literal plus becomes %2B, so the two cannot be
  // confused.
  EXPECT_EQ(PercentEncode("a&b=c+d%e f/?#"), "a%26b%3Dc%2Bd%25e%20f%2F%3F%23");
  // Each UTF-8 byte is escaped separately, three for this character.
  EXPECT_EQ(PercentEncode("中"), "%E4%B8%AD");
  // An empty value keeps its name and equals sign, and the separators inside pwd do not start a
  // new field.
  EXPECT_EQ(FormEncode({{"ver", "1.0.3"}, {"imei", ""}, {"pwd", "x&userId=1"}}), "ver=1.0.3&imei=&pwd=x%26userId%3D1");
  EXPECT_EQ(FormEncode({}), "");
}

}  // namespace
}  // namespace platform
