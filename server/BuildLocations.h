#pragma once

#include <string>

// Where the build put what local play reads besides the fixtures
// (defaultFixturesDir(), in Fixtures.h, comes from the build too). Only
// BuildLocations.cpp is compiled with the build's folders, so the rest of the
// server compiles alike in every checkout.
namespace standin {

// The content-network pictures the build rendered; empty when it renders none.
std::string renderedCdnDir();
// The store's catalogue (the products' prices); empty when the build names none.
std::string storeCatalogueFile();

} // namespace standin
