#pragma once

#include "screens/framework/PendingOverlay.h"

#include <memory>
#include <string>

// The my-account overlay. Its subsystem is not built yet: this least form is
// made by name and opens as the real one will (see PendingOverlay).
class MyAccountView : public PendingOverlay {
public:
    static constexpr const char* kNibName = "MyAccountView";

    MyAccountView() : PendingOverlay(kNibName, "seccion", "mi_cuenta") {}
    // A new one from its interface file.
    static std::shared_ptr<MyAccountView> make();

    // The tab to open (0 the first); only kept.
    void setSection(int section) { section_ = section; }
    int section() const { return section_; }

private:
    int section_ = 0;
};
