/*
 * Checks that the client accepts this HTTPS server only when the certificate file given with the
 * request vouches for it. Two self-signed certificates are made in a temporary folder; the server
 * uses one and the other stands for an unrelated authority. `fetch` then asks for the same address
 * three times with a different `caFile`, calling `deliver` until each answer is there.
 */
#include "platform/Http.h"
#include "platform/TemporaryFolder.h"

#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <httplib.h>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <thread>

namespace brazemire::platform {
namespace {

using namespace std::chrono_literals;
using testing::TemporaryFolder;

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

/// Makes a self-signed certificate for 127.0.0.1 and writes it and its key as PEM files.
void writeSelfSignedCertificate(const std::filesystem::path& certificateFile, const std::filesystem::path& keyFile) {
    std::unique_ptr<EVP_PKEY, KeyDeleter> key(EVP_EC_gen("P-256"));
    ASSERT_TRUE(key);
    std::unique_ptr<X509, CertificateDeleter> certificate(X509_new());
    // The field counts from zero, so 2 means version 3, the version that allows the extensions
    // added below.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    // Starts a minute in the past, so the certificate is already valid at the first handshake; it
    // lasts an hour from now.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(certificate.get(), name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate.get(), certificate.get(), nullptr, nullptr, 0);
    // An address in a URL is matched against the alternative name of kind IP, and CA:TRUE lets the
    // certificate serve as its own authority.
    for (const auto& [extension, value] :
         {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* made = X509V3_EXT_conf_nid(nullptr, &context, extension, value);
        ASSERT_TRUE(made);
        X509_add_ext(certificate.get(), made, -1);
        // `X509_add_ext` stores a copy, so this one is still ours to free.
        X509_EXTENSION_free(made);
    }
    // Signing comes last because the signature covers the fields set above. Using the
    // certificate's own key, with issuer equal to subject, makes it self-signed.
    ASSERT_GT(X509_sign(certificate.get(), key.get(), EVP_sha256()), 0);

    // Both files are flushed and closed when these pointers go out of scope, before the caller
    // hands the paths to a server.
    std::unique_ptr<std::FILE, FileCloser> certificateOut(std::fopen(certificateFile.c_str(), "w"));
    std::unique_ptr<std::FILE, FileCloser> keyOut(std::fopen(keyFile.c_str(), "w"));
    ASSERT_TRUE(certificateOut && keyOut);
    ASSERT_TRUE(PEM_write_X509(certificateOut.get(), certificate.get()));
    ASSERT_TRUE(PEM_write_PrivateKey(keyOut.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr));
}

Result<HttpResponse> fetch(HttpClient& client, const std::string& url, const std::string& caFile) {
    HttpRequest request;
    request.url = url;
    request.caFile = caFile;
    std::optional<Result<HttpResponse>> answer;
    client.send(request, [&](Result<HttpResponse> result) { answer = std::move(result); });
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!answer && std::chrono::steady_clock::now() < deadline) {
        client.deliver();
        std::this_thread::sleep_for(1ms);
    }
    return answer ? std::move(*answer) : Result<HttpResponse>(Failure{"no answer"});
}

TEST(HttpClient, TrustsOnlyCertificatesItCanVerify) {
    TemporaryFolder folder;
    writeSelfSignedCertificate(folder / "server.pem", folder / "server.key");
    // Same name and serial number as the server's certificate but a new key, so a matching name
    // alone must not be enough.
    writeSelfSignedCertificate(folder / "stranger.pem", folder / "stranger.key");
    httplib::SSLServer server((folder / "server.pem").c_str(), (folder / "server.key").c_str());
    ASSERT_TRUE(server.is_valid());
    server.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("over tls", "text/plain");
    });
    // One request a connection, so stopping the server need not wait for an idle kept-alive one.
    server.set_keep_alive_max_count(1);
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/hello";
    auto client = createHttpClient();

    Result<HttpResponse> trusted = fetch(*client, url, (folder / "server.pem").string());
    Result<HttpResponse> unknown = fetch(*client, url, "");
    Result<HttpResponse> wrongAuthority = fetch(*client, url, (folder / "stranger.pem").string());
    // Stopped and joined before the assertions below, which may return early: destroying a thread
    // that is still joinable ends the program.
    server.stop();
    serving.join();

    ASSERT_TRUE(trusted) << trusted.error();
    EXPECT_EQ(trusted->body, "over tls");
    EXPECT_FALSE(unknown) << "a certificate no authority of the system signed is refused";
    EXPECT_FALSE(wrongAuthority);
}

} // namespace
} // namespace brazemire::platform
