#pragma once

#include "Libraries/RequestAnswerApplier.h"

#include <functional>
#include <memory>
#include <utility>

// In place of the user manager's gate, in the programs below the managers:
// does what the test asks with each answer applied (nothing by default),
// until the shared objects are next dropped.
class AnswerApplierDouble final : public RequestAnswerApplier {
public:
    using Apply = std::function<void(const Json& answer)>;

    static void install(Apply apply = {})
    {
        base::Installed<RequestAnswerApplier>::replace(std::make_shared<AnswerApplierDouble>(std::move(apply)));
    }

    explicit AnswerApplierDouble(Apply apply) : apply_(std::move(apply)) {}
    void applyAnswer(const Json& answer) override
    {
        if (apply_)
            apply_(answer);
    }

private:
    Apply apply_;
};
