#pragma once

#include "screens/framework/PendingScreen.h"

#include <memory>
#include <string>

// The partners, on the finances tab. Its subsystem is not built yet: this
// least form is made by name and opens as the real one will (see
// PendingScreen).
class PartnersViewController : public PendingScreen {
public:
    static constexpr int kSelection = 2;

    // Every least form shows the pending page, whatever file it is opened with.
    explicit PartnersViewController(const std::string& /*nibName*/ = {})
        : PendingScreen("PartnersViewController", kSelection, "seccion", "socios")
    {
    }

    // A fan code to prefill the invitation with; only kept.
    void autoCompletePartnerCode(std::string partnerCode) { partnerCode_ = std::move(partnerCode); }
    const std::string& partnerCode() const { return partnerCode_; }

private:
    std::string partnerCode_;
};
