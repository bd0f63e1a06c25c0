#include "tests/support/StandInServerFixture.h"

TestServer::TestServer()
{
    server_.start();
}

TestServer::~TestServer()
{
    server_.stop();
}
