#pragma once
// zymarta-cli window NAME [--data-dir DIR] [--recipe FILE | --beerxml FILE] ACTION...
// drives one window of the program by its own names, without a screen.

#include <string>
#include <vector>

namespace zy {

// `args` follow the word "window". Returns the exit status: 0, 1 when a
// handler stopped on a text that is not a number (or start-up reported an
// error), 2 for an unknown window, control or handler or a recipe that cannot
// be read, 64 for a command line it cannot parse.
int WindowCommand(const std::vector<std::string>& args);

}  // namespace zy
