/*
 * Tests the HTTP client over real sockets, against a server that runs on its own thread inside the
 * test process. A request starts in `send`, and its callback is expected to run out of `deliver`,
 * which `Exchange::run` calls in a loop. What `Exchange` records then shows whether the answer
 * came once, and not from within `send`.
 */
#include "platform/Http.h"

#include <chrono>
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

namespace brazemire::platform {
namespace {

using namespace std::chrono_literals;

/// A small server on the loopback address, answering the paths the tests ask for.
class LoopbackServer {
public:
    LoopbackServer() {
        _server.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
            response.set_header("X-Kitchen", "open");
            response.set_content("hi there", "text/plain");
        });
        _server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.status = 201;
            response.set_content(request.get_header_value("X-Chef") + "|" + request.body, "text/plain");
        });
        _server.Get("/slow", [](const httplib::Request&, httplib::Response& response) {
            // Sleeps past the 550 ms bound of the time-out test, so an answer inside that bound
            // cannot have come from here.
            std::this_thread::sleep_for(600ms);
            response.set_content("late", "text/plain");
        });
        _server.Get("/big", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(300'000, 'x'), "text/plain");
        });
        _server.Get("/big-stream", [](const httplib::Request&, httplib::Response& response) {
            // Chunked transfer announces no total length, unlike `/big`, so a client can notice
            // the excess only by counting bytes as they arrive.
            response.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                const std::string piece(10'000, 'y');
                // 30 pieces of 10,000 bytes make 300,000, the same as `/big`; the loop ends early
                // when the client has hung up.
                for (int i = 0; i < 30 && sink.is_writable(); ++i) {
                    sink.write(piece.data(), piece.size());
                }
                sink.done();
                return true;
            });
        });
        // Binding also listens, so requests queue up even before the accepting thread runs.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
    }
    ~LoopbackServer() { stop(); }

    // May be called twice: a test stops the server itself and the destructor calls this again,
    // when the joined thread is no longer joinable and is skipped.
    void stop() {
        _server.stop();
        if (_thread.joinable()) {
            _thread.join();
        }
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
};

/// Sends one request and delivers frame by frame until its answer came, counting how often it came.
struct Exchange {
    // Empty means no answer yet; a failed request also fills it, with a Result that holds the
    // error.
    std::optional<Result<HttpResponse>> answer;
    int answers = 0;
    bool answeredInsideSend = false;

    void run(HttpClient& client, HttpRequest request) {
        bool sending = true;
        // The callback refers to this object and to the local `sending`, so both must be alive
        // when it runs.
        client.send(std::move(request), [this, &sending](Result<HttpResponse> result) {
            answer = std::move(result);
            ++answers;
            // Stays true once set, so a later call from `deliver` cannot hide one made inside
            // `send`.
            answeredInsideSend = answeredInsideSend || sending;
        });
        sending = false;
        // The deadline turns an answer that never comes into a failed check in the caller instead
        // of a hang.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!answer && std::chrono::steady_clock::now() < deadline) {
            client.deliver();
            std::this_thread::sleep_for(1ms);
        }
        // A few more frames: the answer must not come twice.
        for (int frame = 0; frame < 5; ++frame) {
            client.deliver();
        }
    }
};

HttpRequest get(const std::string& url) {
    HttpRequest request;
    request.url = url;
    return request;
}

TEST(HttpClient, AnswersArriveOnceWithStatusHeadersAndBody) {
    LoopbackServer server;
    auto client = createHttpClient();

    Exchange hello;
    hello.run(*client, get(server.url("/hello")));
    ASSERT_TRUE(hello.answer && *hello.answer) << (hello.answer ? hello.answer->error() : "no answer");
    EXPECT_EQ(hello.answers, 1);
    EXPECT_FALSE(hello.answeredInsideSend);
    EXPECT_EQ((*hello.answer)->status, 200);
    EXPECT_EQ((*hello.answer)->body, "hi there");
    EXPECT_EQ((*hello.answer)->headers.at("x-kitchen"), "open");

    HttpRequest post = get(server.url("/echo"));
    post.method = "POST";
    post.headers["X-Chef"] = "Vedori";
    post.body = R"({"dish":"soup"})";
    Exchange echo;
    echo.run(*client, post);
    ASSERT_TRUE(echo.answer && *echo.answer) << echo.answer->error();
    EXPECT_EQ((*echo.answer)->status, 201);
    EXPECT_EQ((*echo.answer)->body, R"(Vedori|{"dish":"soup"})");
}

TEST(HttpClient, TimeOutRefusalAndOversizeAreFailuresThatSayWhy) {
    LoopbackServer server;
    auto client = createHttpClient();

    HttpRequest slow = get(server.url("/slow?token=secret"));
    slow.timeoutMilliseconds = 150;
    Exchange timedOut;
    const auto started = std::chrono::steady_clock::now();
    timedOut.run(*client, slow);
    ASSERT_TRUE(timedOut.answer);
    ASSERT_FALSE(*timedOut.answer);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 550ms);
    EXPECT_NE(timedOut.answer->error().find("timed out"), std::string::npos) << timedOut.answer->error();
    EXPECT_EQ(timedOut.answer->error().find("secret"), std::string::npos) << "the query stays out of messages";

    for (const char* path : {"/big", "/big-stream"}) {
        HttpRequest big = get(server.url(path));
        big.maxResponseBytes = 100'000;
        Exchange oversize;
        oversize.run(*client, big);
        ASSERT_TRUE(oversize.answer);
        ASSERT_FALSE(*oversize.answer) << path;
        EXPECT_NE(oversize.answer->error().find("larger than 100000 bytes"), std::string::npos)
            << oversize.answer->error();
    }

    // The address is taken while the server runs; after `stop` the port no longer listens, so the
    // connection is refused.
    const std::string gone = server.url("/hello");
    server.stop();
    Exchange refused;
    refused.run(*client, get(gone));
    ASSERT_TRUE(refused.answer);
    ASSERT_FALSE(*refused.answer);
    EXPECT_NE(refused.answer->error().find("127.0.0.1"), std::string::npos) << refused.answer->error();
    EXPECT_EQ(refused.answers, 1);
}

TEST(HttpClient, RefusesOtherSchemesAndHeaderInjectionOnALaterFrame) {
    auto client = createHttpClient();
    HttpRequest injected = get("http://127.0.0.1:9/");
    // Sent as it stands, the line break would end this header and start a second one, `X-Admin`.
    injected.headers["X-Name"] = "a\r\nX-Admin: yes";
    HttpRequest badMethod = get("http://127.0.0.1:9/");
    // Here the line break would end the request line early, with a path other than the one in the
    // URL.
    badMethod.method = "GET /other HTTP/1.1\r\n";
    for (const HttpRequest& request : {get("file:///etc/passwd"), get("ftp://example.org/"), injected, badMethod}) {
        Exchange exchange;
        exchange.run(*client, request);
        ASSERT_TRUE(exchange.answer) << request.url;
        EXPECT_FALSE(*exchange.answer) << request.url;
        EXPECT_EQ(exchange.answers, 1);
        // Even a request that can be turned down at once must answer through `deliver`.
        EXPECT_FALSE(exchange.answeredInsideSend);
    }
}

} // namespace
} // namespace brazemire::platform
