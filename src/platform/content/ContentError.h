// ContentError: one problem found in a content file, naming the file, the JSON
// location, the object it belongs to, what is wrong and what was expected.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct ContentError {
    std::string file;        // under the content folder: "scenes/MainMenu.json"
    std::string location;    // a JSON pointer ("/objects/0/components/1") or "line 3, column 7"
    std::string objectPath;  // "/Canvas/StatsBar/Coins" when the problem belongs to an object
    std::string message;     // what is wrong and what was expected

    // "scenes/MainMenu.json at /objects/0/name (object /Canvas): message"
    std::string ToString() const;
};

// One line per error.
std::string FormatErrors(const std::vector<ContentError>& errors);

}  // namespace platform
