#pragma once

#include "screens/framework/PendingOverlay.h"

#include <memory>
#include <string>

// The support overlay. Its subsystem is not built yet: this least form is made
// by name and opens as the real one will (see PendingOverlay).
class ZendeskView : public PendingOverlay {
public:
    static constexpr const char* kNibName = "ZendeskView";

    ZendeskView() : PendingOverlay(kNibName, "seccion", "soporte_foro") {}
    // A new one from its interface file.
    static std::shared_ptr<ZendeskView> make();

    // The support section to open; only kept.
    void setSection(int section) { section_ = section; }
    int section() const { return section_; }

private:
    int section_ = 0;
};
