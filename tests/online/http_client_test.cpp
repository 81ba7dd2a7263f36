/*
 * These tests drive an HTTP client module against a server on loopback that the fixture starts
 * before each test. A request hands its result to a callback, which runs only while engine frames
 * run, so a test sends, runs frames until a local variable is filled, then checks it. Callbacks
 * capture those locals by reference, so a test keeps them in scope until its transfers finish or
 * are cancelled. One route blocks on a gate shared with the server's threads, which lets a test
 * decide when a slow answer may leave.
 */
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "online/LoopbackServer.h"
#include "online/RunFrames.h"
#include "support/EngineFixture.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

// `size` zero bytes in gzip form: a thousandth of their size on the wire.
std::string GzippedZeros(std::size_t size) {
  // Window bits of 15 ask for the largest window, and the added 16 makes zlib write a gzip header
  // and trailer instead of its own.
  z_stream z{};
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  const std::string zeros(64 << 10, '\0');
  std::string out;
  char buffer[1 << 16];
  // Each pass feeds up to 64 KiB from the same block of zeros, so 64 MiB takes 1024 passes, and
  // the pass that brings `left` to 0 also finishes the stream. A size of 0 never enters the loop
  // and gives an empty string.
  for (std::size_t left = size; left > 0 || z.avail_in > 0;) {
    const std::size_t n = std::min(left, zeros.size());
    left -= n;
    // zlib declares its input pointer as non-const but only reads through it, so the constant
    // block stays unchanged and can be fed again.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    z.avail_in = static_cast<uInt>(n);
    const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    // A full output buffer may mean that more output is waiting, so deflate runs again until it
    // leaves room. By then it has taken all of its input, and the next pass may replace `next_in`.
    do {
      z.next_out = reinterpret_cast<Bytef*>(buffer);
      z.avail_out = sizeof buffer;
      deflate(&z, flush);
      out.append(buffer, sizeof buffer - z.avail_out);
    } while (z.avail_out == 0);
    if (flush == Z_FINISH) break;
  }
  deflateEnd(&z);
  return out;
}

// Holds a request in the server until opened.
struct Gate {
  std::mutex mutex;
  std::condition_variable opened;
  bool open = false;
  void Wait() {
    std::unique_lock<std::mutex> lock(mutex);
    // The predicate covers both a spurious wake-up and a gate opened before the wait began.
    opened.wait(lock, [this] { return open; });
  }
  void Open() {
    std::lock_guard<std::mutex> lock(mutex);
    // The flag is never reset, so once the gate is open, later requests pass straight through and
    // opening it again changes nothing.
    open = true;
    opened.notify_all();
  }
};

class HttpClientTest : public EngineTest {
 protected:
  // The engine takes ownership of the client and the fixture keeps a reference. The engine belongs
  // to the base class, so it exists before this initializer runs and outlives the server.
  HttpClientTest() : http(engine.AddModule(std::make_unique<HttpClient>())) {
    server.routes.Get("/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/config"); });
    // The handler holds its own copy of the shared pointer, so the gate stays alive for as long as
    // the route does.
    server.routes.Get("/slow", [gate = gate](const httplib::Request&, httplib::Response& res) {
      gate->Wait();
      res.set_content("late", "text/plain");
    });
    // The reply joins method, cookie, content type and body with bars, so one string comparison
    // checks everything that was sent. Status 201 cannot be mistaken for the usual 200.
    server.routes.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.status = 201;
      res.set_content(req.method + "|" + req.get_header_value("Cookie") + "|" + req.get_header_value("Content-Type") +
                          "|" + req.body,
                      "text/plain");
    });
    server.routes.Get("/bomb", [](const httplib::Request&, httplib::Response& res) {
      // Built on the first request and kept, so the compression runs once per process.
      static const std::string bomb = GzippedZeros(std::size_t{64} << 20);
      res.set_header("Content-Encoding", "gzip");
      res.set_content(bomb, "application/json");
    });
    server.routes.Get("/stream", [](const httplib::Request&, httplib::Response& res) {
      // Chunked: no length is announced, the body just goes on.
      res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
        const std::string chunk(64 << 10, 'x');
        // 64 chunks of 64 KiB make 4 MiB. The loop ends early once the client has dropped the
        // connection.
        for (int i = 0; i < 64 && sink.is_writable(); ++i) sink.write(chunk.data(), chunk.size());
        sink.done();
        return true;
      });
    });
    // The routes are registered first, so no request can reach the server before they exist.
    server.Start();
  }
  // The server's threads wait for held requests before they stop.
  ~HttpClientTest() override { gate->Open(); }

  // Runs frames until the response arrives.
  HttpResponse Await(const std::optional<HttpResponse>& response) {
    // An ASSERT cannot be used in a function that returns a value. After a timeout the caller gets
    // a default response, and its own checks go on from there.
    EXPECT_TRUE(RunFramesUntil(engine, [&] { return response.has_value(); })) << "no response within the frame limit";
    return response.value_or(HttpResponse{});
  }

  std::shared_ptr<Gate> gate = std::make_shared<Gate>();
  LoopbackServer server;
  HttpClient& http;
};

// Comparing thread ids shows that the callback ran on the thread that runs the frames. The pending
// count covers the request from the call to Get until its completion, going from 1 to 0.
TEST_F(HttpClientTest, ACompletionRunsInALaterFrameOnTheMainThread) {
  server.Serve(R"({"welcome_message":"hi"})");
  std::optional<HttpResponse> response;
  std::thread::id ranOn;
  http.Get(server.Url(), std::chrono::seconds(5), [&](const HttpResponse& r) {
    response = r;
    ranOn = std::this_thread::get_id();
  });
  EXPECT_FALSE(response) << "never inside Get";
  EXPECT_EQ(http.pending(), 1u);

  const HttpResponse r = Await(response);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, R"({"welcome_message":"hi"})");
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(http.pending(), 0u);
}

// `served` and `status` can differ: a path without a route gives 404 whatever /config is set to
// answer.
struct StatusCase {
  const char* name;
  const char* path;
  int served;  // the status /config answers with
  int status;
  const char* body;
};

// The fixture already derives from the GoogleTest base class, so only the parameter interface is
// added. TestWithParam would bring in that base a second time.
class HttpStatuses : public HttpClientTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(HttpStatuses, ArriveWithTheirBodyAndNoError) {
  const StatusCase& c = GetParam();
  server.Serve("document", c.served);
  std::optional<HttpResponse> response;
  http.Get(server.Url(c.path), std::chrono::seconds(5), [&](const HttpResponse& r) { response = r; });
  const HttpResponse r = Await(response);
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.body, c.body);
  // An HTTP error status is still a complete exchange, so `error` stays empty for 404 and 500
  // while ok() is false.
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.ok(), c.status == 200);
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Responses, HttpStatuses,
                         ::testing::Values(StatusCase{"Ok", "/config", 200, 200, "document"},
                                           StatusCase{"RedirectFollowed", "/old", 200, 200, "document"},
                                           StatusCase{"ServerError", "/config", 500, 500, "document"},
                                           StatusCase{"NotFound", "/missing", 200, 404, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The cap counts the body as the caller gets it, after decompression: a small gzip answer
// that inflates past it stops like a long one.
TEST_F(HttpClientTest, ABodyPastTheCallersCapStopsTheTransfer) {
  // 1 << 20 is 1048576, the number the error text below must contain. A change here needs the same
  // change there.
  constexpr std::size_t kCap = 1 << 20;
  const struct {
    const char* name;
    std::string path;
    std::string served;  // for /config
    bool refused;
  } cases[] = {
      {"at the cap", "/config", std::string(kCap, 'a'), false},
      {"one byte past the cap, length announced", "/config", std::string(kCap + 1, 'a'), true},
      {"64 MiB inflated from 64 KiB of gzip", "/bomb", "", true},
      {"4 MiB chunked with no length", "/stream", "", true},
  };
  for (const auto& c : cases) {
    server.Serve(c.served);
    std::optional<HttpResponse> response;
    http.Get(server.Url(c.path), std::chrono::seconds(10), [&](const HttpResponse& r) { response = r; }, kCap);
    const HttpResponse r = Await(response);
    EXPECT_EQ(r.ok(), !c.refused) << c.name << ": " << r.error;
    if (!c.refused) {
      EXPECT_EQ(r.body.size(), kCap) << c.name;
      continue;
    }
    // What arrived before the cap was reached is dropped, so a caller never sees a cut-off body.
    EXPECT_TRUE(r.body.empty()) << c.name;
    EXPECT_NE(r.error.find("larger than the 1048576 bytes"), std::string::npos) << c.name << ": " << r.error;
  }
}

TEST_F(HttpClientTest, APostSendsItsHeadersAndBody) {
  HttpRequest request;
  request.method = HttpRequest::Method::Post;
  request.url = server.Url("/echo");
  // Each entry is a whole header line, name and value together.
  request.headers = {"Cookie: PHPSESSID=abc", "Content-Type: application/json"};
  request.body = R"({"score":12})";
  std::optional<HttpResponse> response;
  http.Send(request, [&](const HttpResponse& r) { response = r; });
  const HttpResponse r = Await(response);
  EXPECT_EQ(r.status, 201);
  EXPECT_EQ(r.body, R"(POST|PHPSESSID=abc|application/json|{"score":12})");
}

struct FailureCase {
  const char* name;
  // A function instead of a string, because the cases are listed before any fixture, and so any
  // server address, exists. Lambdas without captures convert to this pointer.
  std::string (*url)(const LoopbackServer&);
  const char* errorPart;  // a part of libcurl's explanation
};

class HttpFailures : public HttpClientTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpFailures, CompleteWithNoStatusAndTheReason) {
  const FailureCase& c = GetParam();
  std::optional<HttpResponse> response;
  http.Get(c.url(server), std::chrono::seconds(5), [&](const HttpResponse& r) { response = r; });
  EXPECT_FALSE(response) << "a refused request still completes from the frame hook";
  const HttpResponse r = Await(response);
  // Status 0 means that no HTTP answer was received, which sets these failures apart from a 404 or
  // 500.
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
}

// "onnect" matches the word with either a capital or a small first letter. The HTTPS case drops
// the four letters of "http" from the server's address and puts "https" in front, keeping host and
// port.
INSTANTIATE_TEST_SUITE_P(
    Requests, HttpFailures,
    ::testing::Values(
        FailureCase{"NothingListens", [](const LoopbackServer&) { return UnreachableUrl(); }, "onnect"},
        FailureCase{"SchemeNotAllowed", [](const LoopbackServer&) { return std::string("file:///etc/hostname"); },
                    "not supported"},
        FailureCase{"MalformedAddress", [](const LoopbackServer&) { return std::string("http://[oops/"); }, "URL"},
        // TLS is spoken and checked: a plain-HTTP peer fails the handshake.
        FailureCase{"HttpsToAPlainServer",
                    [](const LoopbackServer& s) { return "https" + s.Url().substr(4); }, "SSL"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, ASlowServerTimesOut) {
  std::optional<HttpResponse> response;
  // The gate stays shut for the whole test, so only the 100 ms limit can end this transfer. The
  // fixture's destructor then releases the handler.
  http.Get(server.Url("/slow"), std::chrono::milliseconds(100), [&](const HttpResponse& r) { response = r; });
  const HttpResponse r = Await(response);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
}

TEST_F(HttpClientTest, ACancelledTransferNeverCompletes) {
  server.Serve("fast");
  std::vector<std::string> completed;
  const auto slow = http.Get(server.Url("/slow"), std::chrono::seconds(30), [&](const HttpResponse& r) {
    completed.push_back("slow " + r.body);
  });
  http.Get(server.Url(), std::chrono::seconds(5), [&](const HttpResponse& r) { completed.push_back(r.body); });
  // Cancelled while the gate is still shut, so the slow answer cannot have arrived first. The one
  // request left pending is the fast one.
  http.Cancel(slow);
  http.Cancel(slow);  // twice is harmless
  EXPECT_EQ(http.pending(), 1u);
  gate->Open();
  ASSERT_TRUE(RunFramesUntil(engine, [&] { return http.pending() == 0; }));
  // With the gate open, the extra frames give a late answer the chance to show up in `completed`
  // if the cancel had not held.
  Frames(3);
  EXPECT_EQ(completed, std::vector<std::string>{"fast"});
}

TEST_F(HttpClientTest, ACompletionMayStartOrCancelOtherTransfers) {
  server.Serve("doc");
  std::vector<std::string> completed;
  std::optional<engine::HttpRequestId> doomed;
  http.Get(server.Url(), std::chrono::seconds(5), [&](const HttpResponse& first) {
    completed.push_back("first " + first.body);
    // Completions run only in later frames, so `doomed` has been set by the time this runs,
    // although the request it names is started further down.
    if (doomed) http.Cancel(*doomed);
    http.Get(server.Url(), std::chrono::seconds(5), [&](const HttpResponse& next) {
      completed.push_back("next " + next.body);
    });
  });
  doomed = http.Get(server.Url("/slow"), std::chrono::seconds(30), [&](const HttpResponse&) {
    completed.push_back("cancelled one");
  });
  // The two entries are the first answer and the one requested from inside its callback. The
  // cancelled transfer must add none, even after the gate opens.
  ASSERT_TRUE(RunFramesUntil(engine, [&] { return completed.size() == 2; }));
  gate->Open();
  Frames(3);
  EXPECT_EQ(completed, (std::vector<std::string>{"first doc", "next doc"}));
  EXPECT_EQ(http.pending(), 0u);
}

}  // namespace
