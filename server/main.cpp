// kolvane-server: the stand-in game server for local play.
//   kolvane-server [--host 127.0.0.1] [--port N] [--fixtures DIR] [--variant NAME] [--port-file FILE]
// --port 0 (the default) takes a free port; --port-file receives the bound
// port once requests are accepted; --variant (else the environment's
// KOLVANE_FIXTURE_VARIANT) answers from fixtures/variants/NAME/ first
// (NAME,NAME2: from each in turn).
// Stops cleanly on SIGINT and SIGTERM.

#include "server/Fixtures.h"
#include "server/StandInServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>

namespace {

void usage()
{
    std::cerr << "usage: kolvane-server [--host 127.0.0.1] [--port N] [--fixtures DIR] [--variant NAME] "
                 "[--port-file FILE]\n";
}

// Written to a temporary file and renamed, so a script polling for the file
// never reads half a number.
bool writePortFile(const std::string& path, int port)
{
    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << port << "\n";
        if (!out.flush())
            return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    standin::ServerOptions options;
    if (const char* variant = std::getenv("KOLVANE_FIXTURE_VARIANT"))
        options.fixtureVariant = variant;
    std::string portFile;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            usage();
            return 0;
        }
        if (i + 1 >= argc) {
            usage();
            return 2;
        }
        std::string value = argv[++i];
        if (argument == "--port") {
            char* end = nullptr;
            long port = std::strtol(value.c_str(), &end, 10);
            if (*end != '\0' || port < 0 || port > 65535) {
                std::cerr << "kolvane-server: bad port " << value << "\n";
                return 2;
            }
            options.port = static_cast<int>(port);
        } else if (argument == "--host") {
            options.host = value;
        } else if (argument == "--fixtures") {
            options.fixturesDir = value;
        } else if (argument == "--variant") {
            options.fixtureVariant = value;
        } else if (argument == "--port-file") {
            portFile = value;
        } else {
            usage();
            return 2;
        }
    }

    static std::mutex outputMutex;
    options.log = [](const std::string& line) {
        std::lock_guard lock(outputMutex);
        std::cout << line << std::endl;
    };

    // Blocked before any thread starts, so every thread inherits the mask and
    // the signals are taken only by sigwait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    if (!standin::isSafeVariant(options.fixtureVariant)) {
        std::cerr << "kolvane-server: bad fixture variant " << options.fixtureVariant << "\n";
        return 2;
    }
    standin::StandInServer server(options);
    try {
        server.start();
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    std::cout << "[StandInServer] listening on " << server.baseUrl() << " (fixtures: " << server.fixturesDir()
              << ")" << std::endl;
    for (const auto& variant : standin::variantFolders(server.fixtureVariant())) {
        const std::string folder = server.fixturesDir() + "/variants/" + variant;
        std::error_code error;
        if (std::filesystem::is_directory(folder, error))
            std::cout << "[StandInServer] fixture variant " << variant << std::endl;
        else
            std::cerr << "[StandInServer] no fixture variant folder " << folder << ": plain fixtures" << std::endl;
    }
    if (!portFile.empty() && !writePortFile(portFile, server.port())) {
        std::cerr << "kolvane-server: cannot write " << portFile << "\n";
        return 1;
    }

    int received = 0;
    sigwait(&stopSignals, &received);
    std::cout << "[StandInServer] stopping (signal " << received << ")" << std::endl;
    server.stop();
    return 0;
}
