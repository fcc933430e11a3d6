// brazemire-server: the game's backend over HTTP, for players who share arenas, rankings and cloud saves.

#include "backend/server/BackendHttpServer.h"
#include "backend/service/BackendService.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <thread>

int main(int argc, char** argv) {
    using namespace brazemire::backend;
    CLI::App app{"Serves the Brazemire backend over HTTP."};
    std::string listen;
    std::string database;
    std::string tables;
    std::string certificate;
    std::string key;
    app.add_option("--listen", listen, "HOST:PORT to listen on; other than loopback needs TLS")->required();
    app.add_option("--db", database, "the SQLite file that holds the players")->required();
    app.add_option("--tables", tables, "folder of game-data tables: prices, limits, and newer tables to offer");
    app.add_option("--tls-cert", certificate, "certificate file (PEM) for HTTPS");
    app.add_option("--tls-key", key, "private key file (PEM) for HTTPS");
    CLI11_PARSE(app, argc, argv);

    auto settings = parseListenAddress(listen);
    if (!settings) {
        std::fprintf(stderr, "brazemire-server: --listen takes HOST:PORT, not \"%s\"\n", listen.c_str());
        return 2;
    }
    settings->certificateFile = certificate;
    settings->keyFile = key;

    BackendSettings backend;
    backend.databaseFile = database;
    backend.tablesFolder = tables;
    std::string error;
    std::shared_ptr<BackendService> service = BackendService::open(backend, error);
    if (!service) {
        std::fprintf(stderr, "brazemire-server: %s\n", error.c_str());
        return 1;
    }
    // The server has its tables read before it listens, and says what was wrong with them.
    for (const auto& warning : service->tableWarnings()) {
        std::fprintf(stderr, "brazemire-server: %s\n", warning.c_str());
    }

    // Signals are taken by one waiting thread, so that stopping runs as ordinary code, not in a handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    BackendHttpServer server(service, *settings);
    if (!server.bind(error)) {
        std::fprintf(stderr, "brazemire-server: %s\n", error.c_str());
        return 1;
    }
    std::thread([&server, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
    }).detach();
    std::fprintf(stderr, "brazemire-server: listening on %s:%d%s\n", settings->host.c_str(), server.port(),
                 certificate.empty() ? "" : " with TLS");
    std::fflush(stderr);
    server.serve();
    return 0;
}
