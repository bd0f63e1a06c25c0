#pragma once

// The squad's footballer cards, as the other subsystems place them
// (CardMakers): installs the maker of the program's set and puts the set in
// place.
struct AppCardMakers {
    static void install();
};
