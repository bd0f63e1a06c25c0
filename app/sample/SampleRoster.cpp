/*
 * Holds the sample's fixed players, which the list and the player page both read by position.
 */
#include "app/sample/SampleRoster.h"

namespace sample {

const std::vector<SamplePlayer>& sampleRoster()
{
    // Built on the first call and kept until the program ends, so references to entries stay
    // valid.
    static const std::vector<SamplePlayer> roster = {
        {"Iker Alonso", "GK", 78},  {"Dani Mendes", "DF", 74},  {"Marc Ribas", "DF", 71},
        {"Toni Vidal", "MF", 80},   {"Luca Ferri", "MF", 76},   {"Sami Okafor", "FW", 83},
        {"Pau Serra", "FW", 69},    {"Joan Prats", "DF", 72},   {"Ruben Costa", "MF", 75},
        {"Nico Blanc", "GK", 66},   {"Hugo Lenz", "FW", 70},    {"Alex Duran", "MF", 73},
    };
    return roster;
}

} // namespace sample
