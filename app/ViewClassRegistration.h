#pragma once

// Registers every view and screen class that an interface file or a
// by-name opener may name, calling each subsystem's registrar, and installs
// the library's application-wide navigation prompt. The registry is
// process-wide and never reset, so this runs once; later calls do nothing.
// installCoreWiring() calls it; test programs call it through their shared
// set-up, benchmarks and fuzz targets directly.
void registerViewClasses();
