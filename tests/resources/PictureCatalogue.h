#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include "tests/support/BuildPaths.h"

// One picture of the expanded manifests, as the build's plan wrote them
// (build/art/names.txt).
struct CataloguedPicture {
    std::string name;
    std::string pattern;
    double width = 0; // points
    double height = 0;
    std::string shows;
};

// Every picture name with its size, for the program's resources and for the
// stand-in content network.
struct PictureCatalogue {
    std::map<std::string, CataloguedPicture> resources;
    std::map<std::string, CataloguedPicture> contentNetwork;

    static PictureCatalogue read()
    {
        PictureCatalogue catalogue;
        std::ifstream in(build_paths::artNames());
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line.front() == '#')
                continue;
            std::vector<std::string> cells;
            std::stringstream row(line);
            for (std::string cell; std::getline(row, cell, '\t');)
                cells.push_back(cell);
            if (cells.size() < 5)
                continue;
            CataloguedPicture picture{cells[1], cells[2], 0, 0, cells[4]};
            const size_t x = cells[3].find('x');
            picture.width = std::stod(cells[3].substr(0, x));
            picture.height = std::stod(cells[3].substr(x + 1));
            (cells[0] == "cdn" ? catalogue.contentNetwork : catalogue.resources)[picture.name] = picture;
        }
        return catalogue;
    }
};

// The build's resources folder (interface files and rendered pictures).
inline std::filesystem::path builtResourcesDirectory() { return build_paths::builtResources(); }

// Where the tests leave pictures for people to look at.
inline std::filesystem::path picturesOutputDirectory()
{
    std::filesystem::path folder(build_paths::picturesOut());
    std::filesystem::create_directories(folder);
    return folder;
}
