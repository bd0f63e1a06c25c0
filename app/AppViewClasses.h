#pragma once

// Registers the application's own view classes (loading view, new-manager
// form, help overlay) with the interface-file loader, and those of the
// layers below. Idempotent.
namespace AppViewClasses {
void registerAll();
}
