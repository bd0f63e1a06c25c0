#pragma once

#include <filesystem>

// Where this checkout and its build keep what the tests read and write. Only
// the generated BuildPaths.cpp knows the absolute folders, so every other test
// source compiles to the same object in any checkout (and a clone in another
// folder finds it in the compiler cache).
namespace build_paths {

// The checkout's root.
std::filesystem::path sourceDir();
// The preset's build folder.
std::filesystem::path binaryDir();

// The program `kolvane` of this build.
std::filesystem::path program();
// The little program that exits with a request in flight.
std::filesystem::path requestAtExit();

// The build's resources: the interface files and the rendered pictures.
inline std::filesystem::path builtResources() { return binaryDir() / "resources"; }
// The rendered content-network pictures the stand-in server serves.
inline std::filesystem::path renderedCdn() { return binaryDir() / "server" / "cdn"; }
// Pictures written for people to look at (never compared).
inline std::filesystem::path snapshots() { return binaryDir() / "snapshots"; }
// The pictures' plan (every name with its drawing) and the contact sheets.
inline std::filesystem::path artNames() { return binaryDir() / "art" / "names.txt"; }
inline std::filesystem::path picturesOut() { return binaryDir() / "pictures"; }

// The stand-in server's fixtures.
inline std::filesystem::path serverFixtures() { return sourceDir() / "server" / "fixtures"; }
// The interface files of the platform's own view tests.
inline std::filesystem::path uiTestInterfaces() { return sourceDir() / "tests" / "platform" / "ui" / "interfaces"; }
// The layout faults let stand.
inline std::filesystem::path layoutExceptions() { return sourceDir() / "tests" / "layout" / "exceptions.txt"; }

} // namespace build_paths
