/*
 * Checks that a callback bound weakly to an object reaches a member or a lambda while the object
 * lives, and does nothing once it is gone. Loader is the bound object and its log is the evidence:
 * calls are made directly or through the main run loop, then the log is compared. Binding an
 * object that no shared_ptr owns is expected to throw.
 */
#include "platform/base/BindWeak.h"
#include "platform/base/RunLoop.h"
#include "tests/support/MainLoopFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

// shared_from_this() gives a Base pointer here, so binding a Loader member through `this` also
// covers the way back down to Loader.
struct Base : std::enable_shared_from_this<Base> {
    virtual ~Base() = default;
};

struct Loader : Base {
    std::vector<std::string> log;

    void finished() { log.push_back("finished"); }
    void received(const std::string& text, int code) { log.push_back(text + ":" + std::to_string(code)); }

    // A worker's answer posted back to the loader, which may be gone by then.
    void post() { base::dispatchMain(base::bindWeak(this, &Loader::finished)); }
};

using BindWeakTest = MainLoopTest;

TEST_F(BindWeakTest, APostedCallReachesItsOwnerOnlyWhileItLives)
{
    auto kept = std::make_shared<Loader>();
    auto dropped = std::make_shared<Loader>();
    std::weak_ptr<Loader> watch = dropped;
    kept->post();
    dropped->post();
    // The last owner goes while the call is still queued, so the loop turn below finds nothing to
    // call.
    dropped.reset();

    base::RunLoop::main().runOnce();
    EXPECT_THAT(kept->log, ElementsAre("finished"));
    EXPECT_TRUE(watch.expired()); // the queued call did not keep it alive
}

TEST_F(BindWeakTest, ArgumentsReachAMemberOrALambda)
{
    auto loader = std::make_shared<Loader>();
    std::function<void(const std::string&, int)> member = base::bindWeak(loader, &Loader::received);
    std::function<void(int)> lambda =
        base::bindWeak(std::weak_ptr<Loader>(loader), [](Loader& self, int code) { self.received("lambda", code); });

    member("member", 200);
    lambda(449);
    EXPECT_THAT(loader->log, ElementsAre("member:200", "lambda:449"));
    loader.reset();
    member("gone", 0); // nothing to call: no crash
    lambda(0);
}

TEST_F(BindWeakTest, AnObjectNoSharedPointerOwnsIsRefused)
{
    // Being on the stack, it has no control block to watch, so the throw comes from binding and
    // not from a later call.
    Loader unowned;
    EXPECT_THROW(base::bindWeak(&unowned, &Loader::finished), std::bad_weak_ptr);
}

} // namespace
