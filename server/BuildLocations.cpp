#include "server/BuildLocations.h"

#include "server/Fixtures.h"

// The build names its folders on this file alone (server/CMakeLists.txt).
#ifndef KOLVANE_SERVER_FIXTURES_DIR
#define KOLVANE_SERVER_FIXTURES_DIR "server/fixtures"
#endif
#ifndef KOLVANE_SERVER_RENDERED_CDN_DIR
#define KOLVANE_SERVER_RENDERED_CDN_DIR ""
#endif
#ifndef KOLVANE_STORE_CATALOGUE
#define KOLVANE_STORE_CATALOGUE ""
#endif

namespace standin {

std::string defaultFixturesDir()
{
    return KOLVANE_SERVER_FIXTURES_DIR;
}

std::string renderedCdnDir()
{
    return KOLVANE_SERVER_RENDERED_CDN_DIR;
}

std::string storeCatalogueFile()
{
    return KOLVANE_STORE_CATALOGUE;
}

} // namespace standin
