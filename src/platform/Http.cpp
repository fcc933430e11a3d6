/*
 * Sends HTTP requests with libcurl on worker threads and returns the answers on the caller's side.
 * send checks a request, then posts perform to the pool; perform sets up the thread's curl handle,
 * and the callbacks in Transfer collect headers and body while curl runs. The result waits in a
 * shared slot until deliver() hands it to the callback, so a client whose deliver() is not called
 * gives no answers. A flag shared with the running transfers lets the destructor cut them short.
 */
#include "platform/Http.h"

#include "platform/Background.h"
#include "platform/Links.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <curl/curl.h>
#include <fmt/format.h>
#include <mutex>
#include <optional>

namespace brazemire::platform {

namespace {

// Each transfer blocks its worker until it ends, so this also bounds how many run at once.
constexpr int kWorkerThreads = 4;
// The curl setting that requires the certificate to name the host being asked.
constexpr long kAlwaysVerifyHost = 2;

// curl's global setup must not run twice at the same time, and several clients may be created; the
// flag lets one do it while the others wait.
void startCurlOnce() {
    static std::once_flag started;
    std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

/// The address as it may appear in a message: no query or fragment, where tokens tend to travel.
std::string addressForMessages(const std::string& url) {
    // Without either mark the search gives npos and the whole text is kept; a/b?c=d becomes a/b.
    return url.substr(0, url.find_first_of("?#"));
}

// Used for methods and header names: GET passes, while an empty text or one with a space or colon
// does not. The cast matters because isalnum is undefined for negative values, which plain char
// may hold.
bool isToken(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return std::isalnum(byte) || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
    });
}

// A line break would end the header early and make the rest a header of its own, and a null byte
// would cut short the C string given to curl.
bool isHeaderValue(const std::string& text) {
    return std::none_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

/// Why a request cannot be sent at all, or nothing when it can.
std::optional<std::string> refusal(const HttpRequest& request) {
    // The checks stop at the first problem, so one reason is reported. The message for a header
    // names it but leaves out its value, which may be private.
    if (!isWebAddress(request.url)) {
        return fmt::format("Only http and https addresses can be requested, not {}", addressForMessages(request.url));
    }
    if (!isToken(request.method)) {
        return fmt::format("Not a request method: {}", request.method);
    }
    for (const auto& [name, value] : request.headers) {
        if (!isToken(name) || !isHeaderValue(value)) {
            return fmt::format("Not a valid request header: {}", name);
        }
    }
    return std::nullopt;
}

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

/// One handle a worker thread, reset between requests, so connections to the same server are reused.
CURL* workerHandle() {
    // Created on a thread's first request and cleaned up when that thread ends. It is null if curl
    // cannot make one, which perform reports as a failure.
    thread_local CurlHandle handle(curl_easy_init());
    if (handle) {
        // Clears every option, including pointers to the previous request's data, but keeps open
        // connections alive.
        curl_easy_reset(handle.get());
    }
    return handle.get();
}

/// What one transfer collects while it runs.
struct Transfer {
    // Both references must outlive the transfer; perform holds them for as long as curl runs.
    const HttpRequest& request;
    const std::atomic<bool>& abandoned;
    HttpResponse response;
    // Tells a body refused for its size from other write errors, since curl reports both with the
    // same code.
    bool tooLarge = false;

    // Checks before appending, so the body never grows past the limit. With a limit of 100 and 80
    // bytes held, 20 more fit, but 30 would make 110 and are refused. Returning less than was
    // offered makes curl abort.
    static size_t takeBody(char* data, size_t size, size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        if (static_cast<std::int64_t>(transfer.response.body.size() + bytes) > transfer.request.maxResponseBytes) {
            transfer.tooLarge = true;
            return 0;
        }
        transfer.response.body.append(data, bytes);
        return bytes;
    }

    // Called by curl once for each header line. Names are stored in lower case, so X-A: 1 followed
    // by x-a: 2 ends up as one entry, x-a, holding 1, 2.
    static size_t takeHeader(char* data, size_t size, size_t count, void* self) {
        auto& headers = static_cast<Transfer*>(self)->response.headers;
        const std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            headers.clear(); // a new answer begins, after an interim one such as 100 Continue
        } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
            std::string name(line.substr(0, colon));
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            std::string_view value = line.substr(colon + 1);
            const auto first = value.find_first_not_of(" \t");
            const auto last = value.find_last_not_of(" \t\r\n");
            value = first == std::string_view::npos ? std::string_view() : value.substr(first, last - first + 1);
            std::string& kept = headers[name];
            // An empty entry is replaced instead of joined, which avoids a leading comma.
            kept = kept.empty() ? std::string(value) : fmt::format("{}, {}", kept, value);
        }
        // Lines without a colon, such as the blank one that ends the headers, are passed over but
        // must still be reported as taken, or curl would abort.
        return size * count;
    }

    // curl calls this repeatedly during a transfer; any result but 0 aborts it.
    static int checkAbandoned(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<Transfer*>(self)->abandoned.load() ? 1 : 0;
    }
};

// curl keeps bare pointers to the header list, the body and the transfer, so all three must stay
// alive and in place until curl_easy_perform returns. It relies on a freshly reset handle, since
// options that do not apply are simply not set.
void describeRequest(CURL* curl, const HttpRequest& request, Transfer& transfer, curl_slist* headers) {
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Following redirects is not switched on, so a redirect comes back as an ordinary answer with
    // its status and headers.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Without this curl may use signals for timeouts, which does not work in a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // This limit covers the whole transfer, connecting included, so the connection limit below
    // cannot extend it.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutMilliseconds));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeoutMilliseconds));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, kAlwaysVerifyHost);
    // Replaces curl's default certificate authorities for this request; when empty, the defaults
    // stay.
    if (!request.caFile.empty()) {
        curl_easy_setopt(curl, CURLOPT_CAINFO, request.caFile.c_str());
    }
    // Stops early when the server announces too large a size; takeBody catches answers whose size
    // was not announced.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxResponseBytes));
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Transfer::takeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Transfer::takeHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    // Progress reports are off by default, and while they are off checkAbandoned would not be
    // called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Transfer::checkAbandoned);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

    // Tells curl that no body follows the headers, so it does not wait for one. A body set on the
    // request is not sent.
    if (request.method == "HEAD") {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else if (request.method != "GET" || !request.body.empty()) {
        // Setting post fields makes curl send a body, and the custom name replaces the POST it
        // implies. The explicit size lets a body hold null bytes. A GET with a body comes this way
        // too, while a plain GET needs nothing because it is curl's default.
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    }
}

Result<HttpResponse> perform(const HttpRequest& request, const std::atomic<bool>& abandoned) {
    CURL* curl = workerHandle();
    if (!curl) {
        return Failure{"Cannot start a network request"};
    }
    HeaderList headers;
    for (const auto& [name, value] : request.headers) {
        // A failed append returns null and leaves the old list intact, so the handle takes back
        // whichever list is valid and frees it either way.
        curl_slist* list = headers.release();
        curl_slist* longer = curl_slist_append(list, fmt::format("{}: {}", name, value).c_str());
        headers.reset(longer ? longer : list);
        if (!longer) {
            return Failure{"Cannot start a network request"};
        }
    }
    Transfer transfer{request, abandoned, {}, false};
    describeRequest(curl, request, transfer, headers.get());
    const CURLcode code = curl_easy_perform(curl);
    const std::string address = addressForMessages(request.url);
    // Tested first, because a body refused by takeBody would otherwise show up as a general write
    // failure.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        return Failure{fmt::format("The answer from {} is larger than {} bytes", address, request.maxResponseBytes)};
    }
    if (code == CURLE_OPERATION_TIMEDOUT) {
        return Failure{fmt::format("The request to {} timed out after {} ms", address, request.timeoutMilliseconds)};
    }
    // An abandoned transfer ends here as well, as curl reports an abort by the callback as an
    // error.
    if (code != CURLE_OK) {
        return Failure{fmt::format("The request to {} failed: {}", address, curl_easy_strerror(code))};
    }
    // Statuses such as 404 are not failures: any completed answer is returned, and the caller must
    // look at its status.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    transfer.response.status = static_cast<int>(status);
    return std::move(transfer.response);
}

/// Runs each request as a blocking transfer on a worker of its own pool, and hands answers back in deliver().
class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient() : _abandoned(std::make_shared<std::atomic<bool>>(false)) { startCurlOnce(); }
    // Runs before the members are destroyed, so transfers still under way see the flag and stop
    // instead of lasting until their timeout.
    ~CurlHttpClient() override { _abandoned->store(true); }

    void send(HttpRequest request, Done done) override {
        if (!done) {
            done = [](const Result<HttpResponse>&) {};
        }
        // Shared by the work that fills it and the step that hands it over. It is empty until the
        // work has run, so the second step must not come first.
        auto outcome = std::make_shared<std::optional<Result<HttpResponse>>>();
        if (std::optional<std::string> refused = refusal(request)) {
            // Still answered on a later frame, as every request is.
            *outcome = Result<HttpResponse>(Failure{*refused});
            _workers.post({}, [outcome, done = std::move(done)] { done(std::move(**outcome)); });
            return;
        }
        // The work owns its request and a share of the flag instead of pointing into the client,
        // so neither depends on the caller or the client staying alive.
        _workers.post([outcome, request = std::move(request),
                       abandoned = _abandoned] { *outcome = perform(request, *abandoned); },
                      [outcome, done = std::move(done)] { done(std::move(**outcome)); });
    }

    void deliver() override { _workers.deliver(); }
    void awaitAnswer(double maxSeconds) override { _workers.waitForFinished(maxSeconds); }

private:
    std::shared_ptr<std::atomic<bool>> _abandoned;
    Background _workers{kWorkerThreads};
};

} // namespace

std::unique_ptr<HttpClient> createHttpClient() {
    return std::make_unique<CurlHttpClient>();
}

} // namespace brazemire::platform
