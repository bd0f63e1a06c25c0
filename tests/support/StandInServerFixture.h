#pragma once

#include "server/StandInServer.h"

#include <gtest/gtest.h>

#include <string>

// The stand-in game server running in this process on a free loopback port
// for as long as the object lives. A plain class, so it composes with other
// fixtures (e.g. a MainLoopTest subclass holding a TestServer member).
class TestServer {
public:
    TestServer();
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    standin::StandInServer& server() { return server_; }
    std::string baseUrl() const { return server_.baseUrl(); }
    // baseUrl() + "<script>.php"
    std::string scriptUrl(const std::string& script) const { return server_.baseUrl() + script + ".php"; }

private:
    standin::StandInServer server_;
};

// A test with its own stand-in server, started before and stopped after it.
class StandInServerTest : public ::testing::Test {
protected:
    standin::StandInServer& server() { return testServer_.server(); }
    std::string baseUrl() const { return testServer_.baseUrl(); }
    std::string scriptUrl(const std::string& script) const { return testServer_.scriptUrl(script); }

private:
    TestServer testServer_;
};
