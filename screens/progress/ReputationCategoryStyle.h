#pragma once

#include <string>

// How each reputation category looks wherever the categories are listed or
// explained: its name, medal, text colour, point band and the background and
// title of its medal information. Categories go 0 bronze to 4 master.
struct ReputationCategoryStyle {
    const char* nameSection;
    const char* nameReference;
    const char* medalImage;
    const char* colour;
    // The band's text in section "reputacion"; a band with limits fills
    // "&PARAM1&" and "&PARAM2&" with them.
    const char* bandReference;
    const char* bandFrom;
    const char* bandTo;
    const char* medalBackground;
    const char* medalTitleReference;

    // The style of a category; null outside 0-4.
    static const ReputationCategoryStyle* forCategory(int category);

    std::string nameText() const;
    std::string bandText() const;
    std::string medalTitleText() const;
};
