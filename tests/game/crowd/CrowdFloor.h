// A crowd for the bare test floor: a spectator controller with numbered places,
// each with three looks.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace dance_test {

/// A place "Place<n>" under "Crowd" at x = n, z = -6; without looks when `withLooks` is off.
inline nlohmann::json Place(int n, bool withLooks = true) {
    const std::string name = "Place" + std::to_string(n);
    nlohmann::json spectator = {{"type", "Spectator"}};
    nlohmann::json place = {{"name", name}, {"position", {n, 0, -6}}};
    if (withLooks) {
        spectator["mainT"] = {{"$object", "Level/Crowd/" + name + "/Looks"}};
        place["children"] = {
            {{"name", "Looks"},
             {"children", {{{"name", "Look1"}}, {{"name", "Look2"}}, {{"name", "Look3"}}}}}};
    }
    place["components"] = {spectator};
    return place;
}

/// The controller object "Crowd" with `places` places and the given table.
inline nlohmann::json Crowd(int places, nlohmann::json addSpectatorsCount) {
    nlohmann::json children = nlohmann::json::array();
    for (int n = 1; n <= places; ++n) {
        children.push_back(Place(n));
    }
    return {{"name", "Crowd"},
            {"components",
             {{{"type", "SpactatorController"},
               {"areaData", {{"$asset", "AreaLine"}}},
               {"addSpectatorsCount", std::move(addSpectatorsCount)}}}},
            {"children", children}};
}

}  // namespace dance_test
