#pragma once

// The registrar of the application's own view classes (loading view,
// new-manager form, help overlay, the multi-club intro) with the
// interface-file loader. registerViewClasses() calls it once at launch.
namespace AppViewClasses {
void registerClasses();
}
